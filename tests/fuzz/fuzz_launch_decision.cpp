// The whole launch decision from a configuration value: a click on a row
// whose Action is the fuzzer's text, read by the launcher's own profile
// parser (so a pair of quotes around the value is dropped as the reader
// drops it), split, tested, resolved, and started through the script or the
// shell, against a recording fake of the platform whose files, drives and
// TEMP the first byte chooses. Whatever the value:
// - at most one thing happens: a message, a script run, or a shell request;
//   the wait cursor is back at the end;
// - what is started passed the existence test (unless it is a web address),
//   and holds no double quote and no control character (nor a wildcard,
//   outside web addresses);
// - a script is nine CR LF lines whose lines 1, 4 and 8, read as cmd reads
//   them, hand over exactly the target, the parameters and its own path,
//   which fits in 259 characters and ends in ".bat";
// - no file the launcher did not write is deleted or written.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BatchLines.h"
#include "FuzzInput.h"
#include "launch/LaunchRules.h"
#include "platform/Failure.h"
#include "platform/ProfileDecoder.h"
#include "platform/Text.h"
#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

// The launcher's own reader on one configuration text; the other reads of
// the click (NbProgs, Action64, Menu) come from the same text.
class TextProfile final : public IProfileReader {
public:
  explicit TextProfile(std::wstring_view text) : profile_(ProfileText::Parse(text)) {}
  std::wstring ReadString(const std::wstring&, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    return profile_.Value(section, key).value_or(fallback);
  }
  bool DroppedDoubleQuotes(const std::wstring&, const std::wstring& section, const std::wstring& key) override {
    return profile_.DroppedDoubleQuotes(section, key);
  }

private:
  ProfileText profile_;
};

// The script's bytes back to text: the fake's console code page holds ASCII
// and three accented letters.
std::wstring FromFakeOem(const std::string& bytes) {
  std::wstring text;
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    text += byte == 0x82 ? L'\u00e9' : byte == 0x8a ? L'\u00e8' : byte == 0x85 ? L'\u00e0' : static_cast<wchar_t>(byte);
  }
  return text;
}

bool HoldsQuoteOrControl(const std::wstring& s) {
  for (wchar_t c : s)
    if (c == L'"' || static_cast<unsigned long>(c) < 32) return true;
  return false;
}

// The one quoted path at the start of `line`, and what follows it.
void SplitQuotedStart(const std::wstring& line, std::wstring& path, std::wstring& rest) {
  FUZZ_CHECK(!line.empty() && line[0] == L'"');
  const std::size_t close = line.find(L'"', 1);
  FUZZ_CHECK(close != std::wstring::npos);
  path = line.substr(1, close - 1);
  rest = line.substr(close + 1);
}

// Files the first byte's bits put on the disk, out of names the value itself
// suggests: its first word, the text up to its first quote, the whole value.
void Furnish(FakePlatform& p, std::uint8_t choice, const std::wstring& value) {
  std::wstring firstWord = text::Trim(value.substr(0, value.find(L' ')));
  std::wstring beforeQuote = value.substr(0, value.find(L'"'));
  const std::wstring names[] = {firstWord, beforeQuote, value, L"setup.exe", L"outils\\setup.exe"};
  for (int i = 0; i < 5; ++i) {
    if (choice & (1u << i)) p.existingFiles.insert(kFolder + names[i]);
  }
  if (choice & 0x20) p.existingFiles.insert(firstWord);  // in the current folder too
  if (choice & 0x40) p.driveTypes[L"D:"] = DriveType::CdRom;
  if (choice & 0x80) {
    p.variables[L"TEMP"] = L"C:\\Temp";
    p.folderErrors[kFolder] = 5;  // the menu's folder refuses the script
  }
  // A file of the script's name that the launcher did not write.
  p.disk[kFolder + L"outils\\launcher.bat"] = "@echo off\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  std::wstring value = WideFromBytes(data + 1, size - 1);
  // One line of the file: a line break would start another.
  value = value.substr(0, value.find_first_of(L"\r\n"));

  FakePlatform p;
  TextProfile profile(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=" + value + L"\r\n");
  Services services{profile, p, p, p, p, p, p, p, p, p, p, p, p, p};
  p.existingFiles.insert(kIni);
  p.variables[L"TMP"] = L"C:\\Tmp";
  const std::wstring asRead = profile.ReadString(kIni, L"Programme_1", L"Action", L"");
  Furnish(p, choice, asRead);
  const std::map<std::wstring, std::string> before = p.disk;

  TfMain form(services, CommandLine(L"launcher.exe"));
  form.FormCreate();
  std::optional<LaunchOutcome> outcome;
  bool raised = false;
  try {
    outcome = form.lProg_Click(*form.lProg[0]);
  } catch (const Failure&) {
    raised = true;  // every folder refused the script
  }

  FUZZ_CHECK(!p.waitCursor);
  const std::size_t happened = p.messages.size() + p.hiddenRuns.size() + p.shellRequests.size();
  FUZZ_CHECK(happened <= 1);
  FUZZ_CHECK(raised || happened == 1);
  for (const auto& [path, bytes] : before) FUZZ_CHECK(p.disk.count(path) && p.disk.at(path) == bytes);

  if (!p.shellRequests.empty()) {
    const std::wstring& file = p.shellRequests[0].file;
    FUZZ_CHECK(!HoldsQuoteOrControl(file));
    FUZZ_CHECK(file.size() <= kBufferLength);
    if (!IsWebAddress(file)) FUZZ_CHECK(file.find_first_of(L"*?") == std::wstring::npos);
    FUZZ_CHECK(outcome == LaunchOutcome::Started);
  }
  if (!p.hiddenRuns.empty()) {
    FUZZ_CHECK(p.written.size() == 1);
    const std::wstring script(p.written[0].path);
    FUZZ_CHECK(p.hiddenRuns[0] == L"\"" + script + L"\"");
    FUZZ_CHECK(script.size() <= 259 && script.size() >= 4 && script.compare(script.size() - 4, 4, L".bat") == 0);
    const std::wstring text = FromFakeOem(p.written[0].bytes);
    const std::vector<std::wstring> lines = CrLfLines(text);
    FUZZ_CHECK(lines.size() == 9);
    // Line 4 comes through whole: the target in quotes, then the parameters.
    const std::optional<std::wstring> run = AsCmdReadsIt(lines[3]);
    FUZZ_CHECK(run.has_value());
    std::wstring target, rest;
    SplitQuotedStart(*run, target, rest);
    FUZZ_CHECK(!HoldsQuoteOrControl(target) && target.find_first_of(L"*?") == std::wstring::npos);
    FUZZ_CHECK(AsCmdReadsIt(lines[0]) == L"If exist \"" + target + L"\" Goto 1 else goto Fin");
    FUZZ_CHECK(AsCmdReadsIt(lines[7]) == L"Erase \"" + script + L"\"");
  }
  if (!p.hiddenRuns.empty() || (!p.shellRequests.empty() && !IsWebAddress(p.shellRequests[0].file))) {
    // The existence test passed: one of the paths it asked for is there.
    bool found = false;
    for (const std::wstring& checked : p.fileChecks) found = found || (checked != kIni && p.existingFiles.count(checked));
    FUZZ_CHECK(found);
  }
  if (!p.messages.empty()) {
    FUZZ_CHECK(p.written.empty() && p.hiddenRuns.empty());
  }
  return 0;
}
