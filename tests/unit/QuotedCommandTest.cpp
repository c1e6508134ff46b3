#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "launch/CommandSplit.h"
#include "ui/uMain.h"

namespace {

TEST(QuotedCommandSplit, AQuotedTargetKeepsItsBlanksAndAllTheSwitches) {
  const struct {
    const wchar_t* command;
    const wchar_t* target;
    const wchar_t* parameters;
    bool quoted;
  } cases[] = {
      {L"\"C:\\Program Files\\App\\setup.exe\" /S /norestart", L"C:\\Program Files\\App\\setup.exe",
       L"/S /norestart", true},
      {L"\"a b.exe\"", L"a b.exe", L"", true},
      {L"\"a b.exe\"   /x  ", L"a b.exe", L"/x", true},
      {L"\"a b.exe\"/x", L"a b.exe", L"/x", true},
      {L"\"setup.exe\" /v\"/qn REBOOT=0\"", L"setup.exe", L"/v\"/qn REBOOT=0\"", true},
      {L"\"\"", L"", L"", true},
      {L"\"unclosed x", L"\"unclosed", L"x", false},  // no closing quote: the split at the last blank
      {L"\"unclosed", L"\"unclosed", L"", false},
      // Not at the start: the split at the last blank.
      {L" \"a b.exe\" /x", L"\"a b.exe\"", L"/x", false},
      {L"setup.exe /S /N", L"setup.exe /S", L"/N", false},
  };
  for (const auto& c : cases) {
    const SplitCommand split = SplitEntryCommand(c.command);
    EXPECT_EQ(split.target, c.target) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(split.parameters, c.parameters) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(split.quoted, c.quoted) << ::testing::PrintToString(std::wstring(c.command));
  }
}

TEST(QuotedCommandSplit, UnquotedCommandsSplitAsBefore) {
  const struct {
    const wchar_t* command;
    const wchar_t* target;
    const wchar_t* parameters;
  } cases[] = {
      {L"setup.exe", L"setup.exe", L""},
      {L"setup.exe /S", L"setup.exe", L"/S"},
      {L"setup.exe  /S", L"setup.exe", L"/S"},
      {L"setup.exe ", L"setup.exe", L""},
      {L"setup.exe /S /N", L"setup.exe /S", L"/N"},
      {L"C:\\Program Files\\app.exe", L"C:\\Program", L"Files\\app.exe"},
      {L"", L"", L""},
      {L" ", L"", L""},
      {L"  setup.exe\t/S", L"", L"setup.exe\t/S"},  // only code 32 splits: the last blank is the second
      {L"http://example.org/a b", L"http://example.org/a", L"b"},
      {L"a\"b c\"", L"a\"b", L"c\""},
      {L".\\doc\\guide.pdf", L".\\doc\\guide.pdf", L""},
  };
  for (const auto& c : cases) {
    const SplitCommand entry = SplitEntryCommand(c.command);
    EXPECT_EQ(entry.target, c.target) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(entry.parameters, c.parameters) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_FALSE(entry.quoted) << ::testing::PrintToString(std::wstring(c.command));
    const SplitCommand plain = SplitAtLastBlank(c.command);
    EXPECT_EQ(plain.target, c.target) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(plain.parameters, c.parameters) << ::testing::PrintToString(std::wstring(c.command));
  }
}

const std::wstring kIni = L"D:\\menu\\start.ini";

// A one-entry menu whose command the test sets, clicked through its row.
class QuotedCommands : public ::testing::Test {
protected:
  void SetUp() override {
    platform.existingFiles = {kIni};
    platform.SetProfile(kIni, L"Application", L"NbProgs", L"1");
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
  }
  void Click(const std::wstring& action) {
    platform.SetProfile(kIni, L"Programme_1", L"Action", action);
    form.lProg_Click(*form.lProg[0]);
  }
  // Line `index` (from 1) of the last script written.
  std::string ScriptLine(int index) const {
    std::string bytes = platform.written.back().bytes;
    for (int i = 1; i < index; ++i) bytes = bytes.substr(bytes.find("\r\n") + 2);
    return bytes.substr(0, bytes.find("\r\n"));
  }

  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
};

TEST_F(QuotedCommands, TheWholeQuotedTargetIsChecked) {
  platform.existingFiles.insert(L"C:\\Program Files\\App\\setup.exe");
  Click(L"\"C:\\Program Files\\App\\setup.exe\" /S /norestart");
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.fileChecks.back(), L"C:\\Program Files\\App\\setup.exe");
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.written[0].path, L"C:\\Program Files\\App\\launcher.bat");
  EXPECT_EQ(ScriptLine(1), "If exist \"C:\\Program Files\\App\\setup.exe\" Goto 1 else goto Fin");
  EXPECT_EQ(ScriptLine(4), "\"C:\\Program Files\\App\\setup.exe\" /S /norestart");
}

TEST_F(QuotedCommands, AMissingQuotedTargetIsNamedWhole) {
  Click(L"\"C:\\Program Files\\App\\setup.exe\" /S");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\C:\\Program Files\\App\\setup.exe] n'existe pas.");
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"1"}));
}

TEST_F(QuotedCommands, AQuotedRelativeTargetResolvesAgainstTheLauncherFolder) {
  platform.existingFiles.insert(L"D:\\menu\\Mes outils\\setup.exe");
  Click(L"\"Mes outils\\setup.exe\" /S /D=C:\\Outils");
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.fileChecks,
            (std::vector<std::wstring>{kIni, L"Mes outils\\setup.exe", L"D:\\menu\\Mes outils\\setup.exe",
                                       L"Mes outils\\setup.exe", L"D:\\menu\\Mes outils\\setup.exe"}));
  EXPECT_EQ(ScriptLine(4), "\"D:\\menu\\Mes outils\\setup.exe\" /S /D=C:\\Outils");
}

TEST_F(QuotedCommands, ParametersAreEscapedForTheScriptOnly) {
  platform.existingFiles = {kIni, L"C:\\A B\\setup.exe", L"C:\\A B\\guide utilisateur.pdf"};
  Click(L"\"C:\\A B\\setup.exe\" /LOG=50% a&b \"x&y\"");
  EXPECT_EQ(ScriptLine(4), "\"C:\\A B\\setup.exe\" /LOG=50%% a^&b \"x&y\"");

  Click(L"\"C:\\A B\\guide utilisateur.pdf\"  page 2 & 3 ");
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].file, L"C:\\A B\\guide utilisateur.pdf");
  EXPECT_EQ(platform.shellRequests[0].parameters, L"page 2 & 3");
  EXPECT_EQ(platform.shellRequests[0].folder, L"D:\\menu\\");
}

TEST_F(QuotedCommands, LongQuotedTargetsAreCutAt255) {
  const std::wstring target = L"C:\\" + std::wstring(260, L'a') + L" b.pdf";
  platform.existingFiles.insert(target.substr(0, 255));
  Click(L"\"" + target + L"\" /x");
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_EQ(platform.fileChecks.back(), target.substr(0, 255));
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].file, target.substr(0, 255));
}

// Unquoted commands: the whole script, byte for byte.
TEST_F(QuotedCommands, UnquotedCommandsWriteTheirScriptsByteForByte) {
  const struct {
    const wchar_t* action;
    std::vector<std::wstring> existing;
    const char* path;
    const char* bytes;
  } cases[] = {
      {L"setup.exe", {L"D:\\menu\\setup.exe"}, "D:\\menu\\launcher.bat",
       "If exist \"D:\\menu\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"D:\\menu\\setup.exe\"\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"D:\\menu\\launcher.bat\"\r\nexit\r\n"},
      {L"setup\\setup.exe /S", {L"D:\\menu\\setup\\setup.exe"}, "D:\\menu\\setup\\launcher.bat",
       "If exist \"D:\\menu\\setup\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"D:\\menu\\setup\\setup.exe\" /S\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"D:\\menu\\setup\\launcher.bat\"\r\nexit\r\n"},
      // Found in the current folder: no drive part, so the script goes to TEMP.
      {L"setup.exe  /S", {L"setup.exe"}, "C:\\Temp\\launcher.bat",
       "If exist \"setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"setup.exe\" /S\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"C:\\Temp\\launcher.bat\"\r\nexit\r\n"},
      {L"C:\\Setup\\setup.msi", {L"C:\\Setup\\setup.msi"}, "C:\\Setup\\launcher.bat",
       "If exist \"C:\\Setup\\setup.msi\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"C:\\Setup\\setup.msi\"\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"C:\\Setup\\launcher.bat\"\r\nexit\r\n"},
      {L".\\outils\\pack.msi /qn", {L"D:\\menu\\.\\outils\\pack.msi"}, "D:\\menu\\outils\\launcher.bat",
       "If exist \"D:\\menu\\outils\\pack.msi\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"D:\\menu\\outils\\pack.msi\" /qn\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"D:\\menu\\outils\\launcher.bat\"\r\nexit\r\n"},
      {L"E:\\install\\setup.exe /quiet", {L"E:\\install\\setup.exe"}, "C:\\Temp\\launcher.bat",
       "If exist \"E:\\install\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"E:\\install\\setup.exe\" /quiet\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"C:\\Temp\\launcher.bat\"\r\nexit\r\n"},
      {L"C:\\a\\setup.exe /LOG=50%", {L"C:\\a\\setup.exe"}, "C:\\a\\launcher.bat",
       "If exist \"C:\\a\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"C:\\a\\setup.exe\" /LOG=50%%\r\n"
       "Goto Fin\r\n\r\n:Fin\r\nErase \"C:\\a\\launcher.bat\"\r\nexit\r\n"},
  };
  for (const auto& c : cases) {
    FakePlatform p;
    p.existingFiles = {kIni};
    p.existingFiles.insert(c.existing.begin(), c.existing.end());
    p.driveTypes[L"E:"] = DriveType::CdRom;
    p.variables[L"TEMP"] = L"C:\\Temp";
    p.SetProfile(kIni, L"Application", L"NbProgs", L"1");
    p.SetProfile(kIni, L"Programme_1", L"Action", c.action);
    TfMain f(p.services, CommandLine(L"launcher.exe"));
    f.ImStartup.SetSize(648, 739);
    f.FormCreate();
    f.lProg_Click(*f.lProg[0]);

    const std::string label = ::testing::PrintToString(std::wstring(c.action));
    ASSERT_TRUE(p.messages.empty()) << label;
    ASSERT_EQ(p.written.size(), 1u) << label;
    const std::wstring path(c.path, c.path + std::char_traits<char>::length(c.path));
    EXPECT_EQ(p.written[0].path, path) << label;
    EXPECT_EQ(p.written[0].bytes, c.bytes) << label;
    EXPECT_EQ(p.hiddenRuns, (std::vector<std::wstring>{L"\"" + path + L"\""})) << label;
  }
}

// Unquoted commands with blanks: checked on the first word, split at the last blank.
TEST_F(QuotedCommands, UnquotedCommandsWithBlanksSplitAtTheLastBlank) {
  platform.existingFiles.insert(L"D:\\menu\\setup\\setup.exe");
  Click(L"setup\\setup.exe /S /N");  // checked on its first word, opened whole by the shell
  ASSERT_TRUE(platform.messages.empty());
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].file, L"setup\\setup.exe /S");
  EXPECT_EQ(platform.shellRequests[0].parameters, L"/N");

  Click(L"C:\\Program Files\\App\\app.exe");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\C:\\Program] n'existe pas.");
}

}  // namespace
