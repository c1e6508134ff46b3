// The hand-off script's text: nine CR LF lines of fixed shape, and lines 1, 4
// and 8, read the way cmd reads a batch line, hand over exactly the target,
// the parameters and the script path they were built from, for every target
// and script folder the launch lets through to the script. Targets and paths
// may hold double quotes, line breaks and NULs: those the launch refuses
// (RefusalOf, IsUsableFolderText) never reach a script; whatever it lets
// through must come back whole.
#include <optional>
#include <string>
#include <vector>

#include "BatchLines.h"
#include "FuzzInput.h"
#include "launch/LaunchRules.h"
#include "launch/ScriptText.h"

namespace {

// Parameters as the launcher can have them: from one line of the profile,
// after the target (blanks too, after a quoted target), before any NUL.
std::wstring Keep(std::wstring_view s, std::wstring_view banned, std::size_t limit) {
  std::wstring out;
  for (wchar_t c : s)
    if (c != 0 && banned.find(c) == std::wstring_view::npos && out.size() < limit) out += c;
  return out;
}

// A path as a configuration or an environment could give it, up to the
// launcher's limit: U+0001 stands for a NUL, since NUL separates the pieces.
std::wstring AsPath(std::wstring_view s, std::size_t limit) {
  std::wstring out(s.substr(0, limit));
  for (wchar_t& c : out)
    if (c == 1) c = 0;
  return out;
}

bool StartsWith(const std::wstring& s, std::wstring_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool EndsWith(const std::wstring& s, std::wstring_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Three pieces, separated by NUL bytes: target, parameters, script path.
  const std::wstring all = WideFromBytes(data, size);
  const std::size_t first = all.find(L'\0');
  const std::size_t second = first == std::wstring::npos ? first : all.find(L'\0', first + 1);
  const std::wstring_view view(all);
  const std::wstring target = AsPath(view.substr(0, first), 259);
  const std::wstring parameters =
      first == std::wstring::npos ? L"" : Keep(view.substr(first + 1, second - first - 1), L"\r\n", 255);
  const std::wstring scriptPath = second == std::wstring::npos ? L"C:\\launcher.bat" : AsPath(view.substr(second + 1), 259);
  // What the launch lets reach a script: a target it does not refuse, in a
  // folder whose text can stand there (the target's, or TEMP's).
  if (RefusalOf(target, false) != TargetRefusal::None || !IsUsableFolderText(scriptPath)) return 0;

  const std::wstring text = ScriptText(target, parameters, scriptPath);

  const std::vector<std::wstring> lines = CrLfLines(text);
  FUZZ_CHECK(lines.size() == 9);
  for (const std::wstring& line : lines) FUZZ_CHECK(line.find_first_of(L"\r\n") == std::wstring::npos);

  FUZZ_CHECK(StartsWith(lines[0], L"If exist \"") && EndsWith(lines[0], L"\" Goto 1 else goto Fin"));
  FUZZ_CHECK(lines[1].empty());
  FUZZ_CHECK(lines[2] == L":1");
  FUZZ_CHECK(StartsWith(lines[3], L"\""));
  FUZZ_CHECK(lines[4] == L"Goto Fin");
  FUZZ_CHECK(lines[5].empty());
  FUZZ_CHECK(lines[6] == L":Fin");
  FUZZ_CHECK(StartsWith(lines[7], L"Erase \"") && EndsWith(lines[7], L"\""));
  FUZZ_CHECK(lines[8] == L"exit");

  FUZZ_CHECK(AsCmdReadsIt(lines[0]) == L"If exist \"" + target + L"\" Goto 1 else goto Fin");
  const std::wstring run = L"\"" + target + L"\"" + (parameters.empty() ? L"" : L" " + parameters);
  FUZZ_CHECK(AsCmdReadsIt(lines[3]) == run);
  FUZZ_CHECK(AsCmdReadsIt(lines[7]) == L"Erase \"" + scriptPath + L"\"");
  return 0;
}
