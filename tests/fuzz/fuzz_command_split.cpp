// Splitting a command at its last blank: the two parts give back the command
// (less the blanks and control characters trimmed off the target), and the
// parameters never hold a blank.
#include <string>

#include "FuzzInput.h"
#include "launch/CommandSplit.h"

namespace {

bool Trimmable(wchar_t c) { return static_cast<unsigned long>(c) <= 32; }

bool AllTrimmable(const std::wstring& s) {
  for (wchar_t c : s)
    if (!Trimmable(c)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring command = WideFromBytes(data, size);
  const SplitCommand split = SplitAtLastBlank(command);

  FUZZ_CHECK(split.parameters.find(L' ') == std::wstring::npos);
  if (command.find(L' ') == std::wstring::npos) {
    FUZZ_CHECK(split.target == command);
    FUZZ_CHECK(split.parameters.empty());
    return 0;
  }

  // command = head + " " + parameters, with the parameters the whole tail.
  FUZZ_CHECK(split.parameters.size() < command.size());
  const std::size_t headSize = command.size() - split.parameters.size() - 1;
  FUZZ_CHECK(command.compare(headSize + 1, std::wstring::npos, split.parameters) == 0);
  FUZZ_CHECK(command[headSize] == L' ');

  // head + " " = lead + target + rest, where lead and rest are nothing but
  // blanks and control characters, and the target neither starts nor ends
  // with one.
  const std::wstring head = command.substr(0, headSize + 1);
  if (split.target.empty()) {
    FUZZ_CHECK(AllTrimmable(head));
    return 0;
  }
  FUZZ_CHECK(!Trimmable(split.target.front()) && !Trimmable(split.target.back()));
  const std::size_t at = head.find(split.target);
  FUZZ_CHECK(at != std::wstring::npos);
  FUZZ_CHECK(AllTrimmable(head.substr(0, at)));
  FUZZ_CHECK(AllTrimmable(head.substr(at + split.target.size())));
  return 0;
}
