#include "launch/CommandSplit.h"

#include "platform/Text.h"

SplitCommand SplitAtLastBlank(std::wstring_view command) {
  const std::size_t blank = command.rfind(L' ');
  if (blank == std::wstring_view::npos) return {std::wstring(command), {}};
  return {text::Trim(command.substr(0, blank + 1)), std::wstring(command.substr(blank + 1))};
}

SplitCommand SplitAtFirstBlank(std::wstring_view command) {
  const std::size_t blank = command.find(L' ');
  if (blank == std::wstring_view::npos) return {std::wstring(command), {}};
  return {std::wstring(command.substr(0, blank)), text::Trim(command.substr(blank + 1))};
}

namespace {

SplitCommand SplitQuoted(std::wstring_view command) {
  if (command.empty() || command.front() != L'"') return SplitAtLastBlank(command);
  const std::size_t close = command.find(L'"', 1);
  if (close == std::wstring_view::npos) return SplitAtLastBlank(command);
  return {std::wstring(command.substr(1, close - 1)), text::Trim(command.substr(close + 1)), true};
}

}  // namespace

bool QuoteBeforeFirstBlank(std::wstring_view value) {
  const std::size_t quote = value.find(L'"');
  return quote != std::wstring_view::npos && quote < value.find(L' ');
}

SplitCommand SplitWithDroppedPair(std::wstring_view command) {
  return SplitQuoted(L"\"" + std::wstring(command) + L"\"");
}

SplitCommand SplitEntryCommand(std::wstring_view command, bool readerDroppedDoubleQuotes) {
  if (readerDroppedDoubleQuotes && !command.empty() && command.front() != L'"' && QuoteBeforeFirstBlank(command))
    return SplitWithDroppedPair(command);
  return SplitQuoted(command);
}
