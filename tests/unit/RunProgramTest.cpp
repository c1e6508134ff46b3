#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "platform/Failure.h"
#include "launch/RunProgram.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";

class RunProgramDecisions : public ::testing::Test {
protected:
  FakePlatform platform;

  // Line 4 of the last script written: what cmd starts.
  std::string ScriptLine(int index) const {
    std::string bytes = platform.written.back().bytes;
    for (int i = 1; i < index; ++i) bytes = bytes.substr(bytes.find("\r\n") + 2);
    return bytes.substr(0, bytes.find("\r\n"));
  }
};

TEST_F(RunProgramDecisions, ExistenceCheckIsOnTheFirstWord) {
  RunProgram(platform.services, L"C:\\Program Files\\App\\app.exe", L"", kFolder);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].error);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\C:\\Program] n'existe pas.");
  EXPECT_EQ(platform.fileChecks, (std::vector<std::wstring>{L"C:\\Program", L"D:\\menu\\C:\\Program"}));
  EXPECT_EQ(platform.waitCursorChanges, 0) << "the wait cursor is not shown yet";
  EXPECT_TRUE(platform.written.empty());
  EXPECT_TRUE(platform.shellRequests.empty());
}

TEST_F(RunProgramDecisions, ResolvesAgainstTheLauncherFolder) {
  const std::wstring longName = std::wstring(246, L'a') + L".pdf";
  const struct {
    std::wstring command;
    std::vector<std::wstring> existing;
    std::wstring launched;  // file handed to the shell or started by the script
    bool script;
  } cases[] = {
      {L"setup.exe", {L"D:\\menu\\setup.exe"}, L"D:\\menu\\setup.exe", true},
      {L"setup.exe", {L"setup.exe", L"D:\\menu\\setup.exe"}, L"setup.exe", true},  // current directory wins
      {L".\\doc\\guide.pdf", {L".\\doc\\guide.pdf"}, L"D:\\menu\\doc\\guide.pdf", false},
      {L".\\doc\\guide.pdf", {L"D:\\menu\\.\\doc\\guide.pdf"}, L"D:\\menu\\doc\\guide.pdf", false},
      {L"manual.pdf", {L"manual.pdf"}, L"manual.pdf", false},
      {L"C:\\Setup\\setup.msi", {L"C:\\Setup\\setup.msi"}, L"C:\\Setup\\setup.msi", true},
      {L"Office.2021\\setup.exe", {L"D:\\menu\\Office.2021\\setup.exe"}, L"D:\\menu\\Office.2021\\setup.exe", true},
      {longName, {kFolder + longName}, (kFolder + longName).substr(0, 255), false},  // cut after the joining
      {L".\\" + longName, {kFolder + L".\\" + longName}, (kFolder + longName).substr(0, 255), false},
      // Joined as plain text, with the one backslash the folder ends in.
      {L"..\\outils\\setup.exe", {L"D:\\menu\\..\\outils\\setup.exe"}, L"D:\\menu\\..\\outils\\setup.exe", true},
      {L"outils\\.\\setup.exe", {L"D:\\menu\\outils\\.\\setup.exe"}, L"D:\\menu\\outils\\.\\setup.exe", true},
      {L".\\..\\outils\\setup.exe", {L"D:\\menu\\.\\..\\outils\\setup.exe"}, L"D:\\menu\\..\\outils\\setup.exe", true},
  };
  for (const auto& c : cases) {
    FakePlatform p;
    p.existingFiles.insert(c.existing.begin(), c.existing.end());
    p.variables[L"TEMP"] = L"C:\\Temp";  // for the target found in the current folder, which names no drive
    RunProgram(p.services, c.command, L"", kFolder);
    ASSERT_TRUE(p.messages.empty()) << ::testing::PrintToString(c.command);
    if (!c.script) {
      ASSERT_EQ(p.shellRequests.size(), 1u) << ::testing::PrintToString(c.command);
      EXPECT_EQ(p.shellRequests[0].file, c.launched);
      EXPECT_EQ(p.shellRequests[0].folder, kFolder);
    } else {
      ASSERT_EQ(p.written.size(), 1u) << ::testing::PrintToString(c.command);
      const std::string expected(c.launched.begin(), c.launched.end());
      EXPECT_NE(p.written[0].bytes.find("\"" + expected + "\""), std::string::npos) << p.written[0].bytes;
    }
  }
}

// A target no file name can match is refused before any file test, with the
// missing-file message naming it whole: a double quote would end line 4's
// quoting and run the rest as commands, and a wildcard would pass the file
// test on whatever it matches and leave the script nothing to start.
TEST_F(RunProgramDecisions, TargetsNoFileNameHoldsAreRefused) {
  const struct {
    std::wstring command;
  } cases[] = {
      {L"probe.exe \" canary.exe & goto Fin & rem \".exe"},
      {L"\"setup.exe"},
      {L"prob?.exe"},
      {L"*.exe"},
      {L"outils\\*\\setup.exe"},
      {L"setup\t.exe"},
      {std::wstring(L"probe.exe\0canary.exe", 19)},
      {L"http://example.org/\"a b\""},
      {L"https://example.org/\x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.command));
    FakePlatform p;
    p.existingFiles = {L"probe.exe", kFolder + L"probe.exe", kFolder + L"canary.exe", kFolder + L"setup.exe"};
    EXPECT_EQ(RunProgram(p.services, c.command, L"/S", kFolder), LaunchOutcome::TargetMissing);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_TRUE(p.messages[0].error);
    EXPECT_EQ(p.messages[0].text, L"Le fichier [" + kFolder + c.command + L"] n'existe pas.");
    EXPECT_TRUE(p.fileChecks.empty());
    EXPECT_TRUE(p.written.empty());
    EXPECT_TRUE(p.shellRequests.empty());
    EXPECT_EQ(p.waitCursorChanges, 0);
  }
  // A web address keeps the "?" and "*" of its query.
  FakePlatform web;
  EXPECT_EQ(RunProgram(web.services, L"https://example.org/?q=*", L"", kFolder), LaunchOutcome::Started);
  ASSERT_EQ(web.shellRequests.size(), 1u);
  EXPECT_EQ(web.shellRequests[0].file, L"https://example.org/?q=*");
}

// Three switches unquoted: the existence test asks for the first word, the
// launch for all but the last switch, which names no file.
TEST_F(RunProgramDecisions, ThreeSwitchesAreTestedOnTheFirstWord) {
  platform.existingFiles = {kFolder + L"setup.exe"};
  platform.shellResult = 2;  // SE_ERR_FNF
  EXPECT_EQ(RunProgram(platform.services, L"setup.exe /a /b", L"/c", kFolder), LaunchOutcome::ShellRefused);
  EXPECT_EQ(platform.fileChecks, (std::vector<std::wstring>{L"setup.exe", kFolder + L"setup.exe", L"setup.exe /a /b",
                                                            kFolder + L"setup.exe /a /b"}));
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].file, L"setup.exe /a /b");
  EXPECT_EQ(platform.shellRequests[0].parameters, L"/c");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, L"Impossible d'ouvrir [setup.exe /a /b] : fichier introuvable.");
}

TEST_F(RunProgramDecisions, ExtensionDecidesScriptOrShell) {
  const struct {
    const wchar_t* command;
    bool script;
  } cases[] = {
      {L"C:\\a\\setup.exe", true},   {L"C:\\a\\SETUP.EXE", true},   {L"C:\\a\\pack.Msi", true},
      {L"C:\\a\\guide.pdf", false},  {L"C:\\a\\setup.exe.txt", false},
      {L"C:\\a.exe\\readme", false},  // the dot is followed by a backslash
      {L"C:\\dir.exe:stream", false},
      {L"C:\\a\\noext", false},
      {L"D:\\menu.v2\\setup.exe", true},  // the extension comes from the last dot
      {L"C:\\Office.2021\\setup.msi", true},
  };
  for (const auto& c : cases) {
    FakePlatform p;
    p.existingFiles.insert(c.command);
    RunProgram(p.services, c.command, L"", kFolder);
    EXPECT_EQ(p.written.size(), c.script ? 1u : 0u) << ::testing::PrintToString(std::wstring(c.command));
    EXPECT_EQ(p.shellRequests.size(), c.script ? 0u : 1u) << ::testing::PrintToString(std::wstring(c.command));
  }
}

TEST_F(RunProgramDecisions, WebAddressesGoToTheShellUntested) {
  for (const wchar_t* address : {L"http://example.org/", L"HTTP://EXAMPLE.ORG/SETUP.EXE", L"https://example.org/",
                                 L"HttpS://example.org/setup.exe", L"iexplore.exe http://example.com/x"}) {
    FakePlatform p;
    RunProgram(p.services, address, L"", kFolder);
    EXPECT_TRUE(p.messages.empty()) << ::testing::PrintToString(std::wstring(address));
    EXPECT_TRUE(p.written.empty());
    ASSERT_EQ(p.shellRequests.size(), 1u);
    EXPECT_EQ(p.shellRequests[0].file, address);
    EXPECT_EQ(p.shellRequests[0].parameters, L"");
    EXPECT_EQ(p.shellRequests[0].folder, kFolder);
  }
}

TEST_F(RunProgramDecisions, AShellRefusalIsToldACancelIsNot) {
  platform.existingFiles.insert(L"C:\\a\\guide.pdf");
  platform.shellResult = 31;
  RunProgram(platform.services, L"C:\\a\\guide.pdf", L"", kFolder);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].error);
  EXPECT_EQ(platform.messages[0].text,
            L"Impossible d'ouvrir [C:\\a\\guide.pdf] : aucune application n'est associ\u00e9e \u00e0 ce type de fichier.");
  EXPECT_FALSE(platform.waitCursor);

  platform.messages.clear();
  platform.shellResult = kShellCancelled;
  RunProgram(platform.services, L"C:\\a\\guide.pdf", L"", kFolder);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(RunProgramDecisions, LongCommandsAreCutAt255) {
  const std::wstring longName = L"C:\\" + std::wstring(296, L'a') + L".pdf";
  const std::wstring cut = longName.substr(0, 255);
  platform.existingFiles.insert(cut);
  RunProgram(platform.services, longName, std::wstring(300, L'p'), kFolder);
  EXPECT_EQ(platform.fileChecks.front(), cut);
  ASSERT_EQ(platform.shellRequests.size(), 1u);
  EXPECT_EQ(platform.shellRequests[0].file, cut);
  EXPECT_EQ(platform.shellRequests[0].parameters.size(), 255u);
}

TEST_F(RunProgramDecisions, WaitCursorComesBackOnEveryPath) {
  platform.existingFiles = {L"C:\\a\\setup.exe", L"C:\\a\\guide.pdf"};
  RunProgram(platform.services, L"C:\\a\\guide.pdf", L"", kFolder);
  EXPECT_FALSE(platform.waitCursor);
  EXPECT_EQ(platform.waitCursorChanges, 2);

  platform.writeError = 5;
  EXPECT_THROW(RunProgram(platform.services, L"C:\\a\\setup.exe", L"", kFolder), InOutFailure);
  EXPECT_FALSE(platform.waitCursor) << "restored when the script cannot be written";
  EXPECT_EQ(platform.waitCursorChanges, 4);

  platform.driveTypes[L"C:"] = DriveType::CdRom;  // no TEMP, no TMP: the warning
  platform.writeError = 0;
  RunProgram(platform.services, L"C:\\a\\setup.exe", L"", kFolder);
  EXPECT_FALSE(platform.waitCursor);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(platform.messages[0].error);
}

TEST_F(RunProgramDecisions, ParametersReachTheScriptUnquoted) {
  platform.existingFiles = {L"C:\\a\\setup.exe"};
  RunProgram(platform.services, L"C:\\a\\setup.exe", L"/S", kFolder);
  EXPECT_EQ(ScriptLine(4), "\"C:\\a\\setup.exe\" /S");
}

}  // namespace
