// Splitting an entry's command into target and parameters.
#pragma once

#include <string>
#include <string_view>

struct SplitCommand {
  std::wstring target;
  std::wstring parameters;
  // The target was written in double quotes: it is the whole path, blanks
  // included, and the parameters may hold blanks.
  bool quoted = false;
};

// Only the text after the last blank becomes the parameters (so they never
// hold a blank); the part up to that blank, trimmed, is the target. Without a
// blank the command is the target, unchanged.
SplitCommand SplitAtLastBlank(std::wstring_view command);

// An entry's command. One that begins with a double quote and has a closing
// one names its target between them, and everything after, trimmed, is the
// parameters. Every other command is split at its last blank.
SplitCommand SplitEntryCommand(std::wstring_view command);
