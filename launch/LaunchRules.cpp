#include "launch/LaunchRules.h"

#include "platform/Paths.h"

bool IsWebAddress(std::wstring_view command) {
  const std::wstring upper = text::UpperAZ(command);
  return upper.find(L"HTTP://") != std::wstring::npos || upper.find(L"HTTPS://") != std::wstring::npos;
}

std::wstring ExistenceCandidate(std::wstring_view command, bool quotedTarget) {
  const std::size_t blank = quotedTarget ? std::wstring_view::npos : command.find(L' ');
  const std::wstring word = blank == std::wstring_view::npos ? std::wstring(command) : text::Trim(command.substr(0, blank + 1));
  return text::Cut(word, kBufferLength);
}

bool IsProgramTarget(std::wstring_view target) { return text::UpperAZ(paths::Extension(target)) == L".EXE"; }

LaunchMethod MethodFor(std::wstring_view target, bool web) {
  const bool package = text::UpperAZ(paths::Extension(target)) == L".MSI";
  return (package || IsProgramTarget(target)) && !web ? LaunchMethod::Script : LaunchMethod::Shell;
}

namespace {

bool IsControl(wchar_t c) { return static_cast<unsigned long>(c) < 32; }

}  // namespace

TargetRefusal RefusalOf(std::wstring_view target, bool web) {
  for (wchar_t c : target) {
    if (c == L'"') return TargetRefusal::DoubleQuote;
    if (IsControl(c)) return TargetRefusal::ControlCharacter;
  }
  if (!web && target.find_first_of(L"*?") != std::wstring_view::npos) return TargetRefusal::Wildcard;
  return TargetRefusal::None;
}

bool IsUsableFolderText(std::wstring_view folder) {
  for (wchar_t c : folder)
    if (c == L'"' || IsControl(c)) return false;
  return true;
}
