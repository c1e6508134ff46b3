// Splitting an entry's command into target and parameters.
#pragma once

#include <string>
#include <string_view>

struct SplitCommand {
  std::wstring target;
  std::wstring parameters;
};

// Only the text after the last blank becomes the parameters (so they never
// hold a blank); the part up to that blank, trimmed, is the target. Without a
// blank the command is the target, unchanged.
SplitCommand SplitAtLastBlank(std::wstring_view command);
