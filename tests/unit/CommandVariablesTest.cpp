// Environment variables in commands: which "%NAME%" are expanded, when the
// command keeps today's reading, and how an expanded command splits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "launch/CommandVariables.h"
#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";

class Files final : public IFileTest {
public:
  explicit Files(std::set<std::wstring> existing) : existing_(std::move(existing)) {}
  bool Exists(const std::wstring& path) override { return existing_.count(path) != 0; }

private:
  std::set<std::wstring> existing_;
};

TEST(CommandVariables, ExpandedOnlyWhenSetAndOnlyWhenTheCommandAsWrittenNamesNoFile) {
  FakePlatform env;
  env.variables = {{L"SYSTEMROOT", L"C:\\Windows"}, {L"PROGRAMFILES", L"C:\\Program Files"},
                   {L"USERPROFILE", L"C:\\Users\\Jean Dupont"}, {L"X", L"ex"}, {L"OS", L"Windows_NT"}};
  const struct {
    const wchar_t* command;
    std::set<std::wstring> existing;
    const wchar_t* target;
    const wchar_t* parameters;
    bool quoted;
    std::size_t expanded;
  } cases[] = {
      // Read as a command line: the first word is the program, the rest its parameters.
      {L"%SystemRoot%\\System32\\msiexec.exe /i \"pack.msi\" /qn", {}, L"C:\\Windows\\System32\\msiexec.exe",
       L"/i \"pack.msi\" /qn", true, 1},
      {L"\"%ProgramFiles%\\App\\setup.exe\" /S /D=%USERPROFILE%\\App", {}, L"C:\\Program Files\\App\\setup.exe",
       L"/S /D=C:\\Users\\Jean Dupont\\App", true, 2},
      // A value's blanks do not split the target.
      {L"%USERPROFILE%\\Bureau\\guide.pdf", {}, L"C:\\Users\\Jean Dupont\\Bureau\\guide.pdf", L"", true, 1},
      // Not set: kept, and the command reads as today.
      {L"%PASLA%\\setup.exe /S", {}, L"%PASLA%\\setup.exe", L"/S", false, 0},
      // A folder really named "100%" or "%x%": today's reading, nothing expanded.
      {L"100%\\setup.exe /S", {L"100%\\setup.exe"}, L"100%\\setup.exe", L"/S", false, 0},
      {L"%x%\\setup.exe /S", {L"D:\\menu\\%x%\\setup.exe"}, L"%x%\\setup.exe", L"/S", false, 0},
      {L"%x%\\setup.exe /S", {}, L"ex\\setup.exe", L"/S", true, 1},
      // A "%" that begins no name.
      {L"setup.exe /LOG=50% /OS=%OS%", {}, L"setup.exe", L"/LOG=50% /OS=Windows_NT", true, 1},
      {L"setup.exe /A /P=100%%", {}, L"setup.exe /A", L"/P=100%%", false, 0},  // "%%" names nothing: today's split
      // A web address is never expanded.
      {L"http://intranet/%X%/index.html", {}, L"http://intranet/%X%/index.html", L"", false, 0},
  };
  for (const auto& c : cases) {
    Files files(c.existing);
    const ExpandedCommand read = ExpandEntryCommand(c.command, false, kFolder, env, files);
    const std::string label = testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(read.split.target, c.target) << label;
    EXPECT_EQ(read.split.parameters, c.parameters) << label;
    EXPECT_EQ(read.split.quoted, c.quoted) << label;
    EXPECT_EQ(read.expanded.size(), c.expanded) << label;
  }
}

TEST(CommandVariables, TheNamesACommandUses) {
  EXPECT_EQ(VariableNames(L"\"%ProgramFiles%\\a.exe\" /D=%programfiles% /U=%USERNAME% 50% %%"),
            (std::vector<std::wstring>{L"ProgramFiles", L"USERNAME"}));
  EXPECT_TRUE(VariableNames(L"100% s\u00fbr % x %").empty()) << "names hold no blank";
}

// What a click then starts: the expanded target, and the script still
// doubles every "%" it writes.
TEST(CommandVariables, AClickStartsTheExpandedTargetThroughTheScript) {
  FakePlatform platform;
  const std::wstring ini = kFolder + L"start.ini";
  platform.existingFiles = {ini, L"C:\\Program Files\\App\\setup.exe"};
  platform.variables = {{L"PROGRAMFILES", L"C:\\Program Files"}, {L"TEMP", L"C:\\Temp"}};
  platform.SetProfile(ini, L"Application", L"NbProgs", L"1");
  platform.SetProfile(ini, L"Programme_1", L"Action", L"%ProgramFiles%\\App\\setup.exe /S /LOG=50%");
  TfMain form(platform.services, CommandLine(L"launcher.exe"));
  form.ImStartup.SetSize(648, 739);
  form.FormCreate();
  form.lProg_Click(*form.lProg[0]);
  ASSERT_TRUE(platform.messages.empty()) << platform.messages[0].text;
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.written[0].bytes,
            "If exist \"C:\\Program Files\\App\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n"
            "\"C:\\Program Files\\App\\setup.exe\" /S /LOG=50%%\r\nGoto Fin\r\n\r\n:Fin\r\n"
            "Erase \"C:\\Program Files\\App\\launcher.bat\"\r\nexit\r\n");
}

}  // namespace
