// Splitting an entry's command: the two parts give back the command, less
// the blanks and control characters trimmed off and, for a quoted target,
// its two quotes. Unquoted, only the text after the last blank becomes the
// parameters, so they never hold a blank.
#include <string>

#include "FuzzInput.h"
#include "launch/CommandSplit.h"

namespace {

bool Trimmable(wchar_t c) { return static_cast<unsigned long>(c) <= 32; }

bool AllTrimmable(std::wstring_view s) {
  for (wchar_t c : s)
    if (!Trimmable(c)) return false;
  return true;
}

bool Trimmed(const std::wstring& s) { return s.empty() || (!Trimmable(s.front()) && !Trimmable(s.back())); }

// `whole` is lead + part + rest with only trimmable characters in lead and
// rest; `part` is empty only when all of `whole` is trimmable.
bool IsTrimmedFrom(const std::wstring& part, std::wstring_view whole) {
  if (part.empty()) return AllTrimmable(whole);
  if (!Trimmed(part)) return false;
  const std::size_t at = whole.find(part);
  return at != std::wstring_view::npos && AllTrimmable(whole.substr(0, at)) &&
         AllTrimmable(whole.substr(at + part.size()));
}

void CheckLastBlankSplit(const std::wstring& command, const SplitCommand& split) {
  FUZZ_CHECK(!split.quoted);
  FUZZ_CHECK(split.parameters.find(L' ') == std::wstring::npos);
  if (command.find(L' ') == std::wstring::npos) {
    FUZZ_CHECK(split.target == command);
    FUZZ_CHECK(split.parameters.empty());
    return;
  }
  // command = head + " " + parameters, with the parameters the whole tail.
  FUZZ_CHECK(split.parameters.size() < command.size());
  const std::size_t headSize = command.size() - split.parameters.size() - 1;
  FUZZ_CHECK(command[headSize] == L' ');
  FUZZ_CHECK(command.compare(headSize + 1, std::wstring::npos, split.parameters) == 0);
  // The target is head + " " with the blanks and controls around it gone.
  FUZZ_CHECK(IsTrimmedFrom(split.target, std::wstring_view(command).substr(0, headSize + 1)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring command = WideFromBytes(data, size);

  CheckLastBlankSplit(command, SplitAtLastBlank(command));

  const SplitCommand entry = SplitEntryCommand(command);
  const std::size_t close = command.empty() || command[0] != L'"' ? std::wstring::npos : command.find(L'"', 1);
  if (close == std::wstring::npos) {
    // Not a quoted target: exactly the split at the last blank.
    const SplitCommand plain = SplitAtLastBlank(command);
    FUZZ_CHECK(entry.target == plain.target && entry.parameters == plain.parameters);
    CheckLastBlankSplit(command, entry);
    return 0;
  }
  // command = '"' + target + '"' + parameters with blanks around them.
  FUZZ_CHECK(entry.quoted);
  FUZZ_CHECK(entry.target.find(L'"') == std::wstring::npos);
  FUZZ_CHECK(command.compare(1, entry.target.size(), entry.target) == 0);
  FUZZ_CHECK(command[entry.target.size() + 1] == L'"');
  FUZZ_CHECK(IsTrimmedFrom(entry.parameters, std::wstring_view(command).substr(entry.target.size() + 2)));
  return 0;
}
