#include "launch/CommandSplit.h"

#include "platform/Text.h"

SplitCommand SplitAtLastBlank(std::wstring_view command) {
  const std::size_t blank = command.rfind(L' ');
  if (blank == std::wstring_view::npos) return {std::wstring(command), {}};
  return {text::Trim(command.substr(0, blank + 1)), std::wstring(command.substr(blank + 1))};
}
