#include "ui/CommandLine.h"

namespace {

bool IsSeparator(wchar_t c) { return c != L'\0' && static_cast<unsigned>(c) <= 32u; }

// Skips separators and empty "" pairs before an argument.
std::size_t SkipToArgument(std::wstring_view raw, std::size_t i) {
  for (;;) {
    while (i < raw.size() && IsSeparator(raw[i])) ++i;
    if (i + 1 < raw.size() && raw[i] == L'"' && raw[i + 1] == L'"')
      i += 2;
    else
      return i;
  }
}

// Reads one argument starting at `i`; returns the position after it.
std::size_t ReadArgument(std::wstring_view raw, std::size_t i, std::wstring& out) {
  while (i < raw.size() && raw[i] != L'\0' && !IsSeparator(raw[i])) {
    if (raw[i] == L'"') {
      ++i;
      while (i < raw.size() && raw[i] != L'"' && raw[i] != L'\0') out += raw[i++];
      if (i < raw.size() && raw[i] == L'"') ++i;
    } else {
      out += raw[i++];
    }
  }
  return i;
}

} // namespace

CommandLine::CommandLine(std::wstring_view raw) : raw_(raw) {
  std::size_t i = 0;
  bool first = true;  // the program name
  for (;;) {
    i = SkipToArgument(raw, i);
    std::wstring arg;
    i = ReadArgument(raw, i, arg);
    if (arg.empty()) break;
    if (!first) args_.push_back(std::move(arg));
    first = false;
  }
}

std::wstring CommandLine::Argument(std::size_t index) const {
  if (index == 0 || index > args_.size()) return {};
  return args_[index - 1];
}
