#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "platform/Failure.h"
#include "ui/uMain.h"

namespace {

class Activation : public ::testing::Test {
protected:
  void SetUp() override {
    platform.existingFiles = {kIni, L"D:\\menu\\setup32.exe", L"D:\\menu\\setup64.exe"};
    platform.SetProfile(kIni, L"Application", L"NbProgs", L"2");
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
  }
  void Configure(const wchar_t* action, const wchar_t* action64) {
    platform.SetProfile(kIni, L"Programme_2", L"Action", action);
    platform.SetProfile(kIni, L"Programme_2", L"Action64", action64);
  }
  std::wstring Launched() const {
    if (platform.written.empty()) return L"";
    const std::string& bytes = platform.written.back().bytes;
    const std::size_t start = bytes.find(":1\r\n") + 4;
    const std::size_t end = bytes.find("\r\n", start);
    return std::wstring(bytes.begin() + start, bytes.begin() + end);
  }

  const std::wstring kIni = L"D:\\menu\\start.ini";
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
};

TEST_F(Activation, ChoosesTheCommandForTheWindowsItRunsOn) {
  const struct {
    Wow64Answer answer;
    const wchar_t* action64;
    const wchar_t* launched;
    int queries;
  } cases[] = {
      {Wow64Answer::No, L"setup64.exe", L"\"D:\\menu\\setup32.exe\"", 1},
      {Wow64Answer::FunctionAbsent, L"setup64.exe", L"\"D:\\menu\\setup32.exe\"", 1},
      {Wow64Answer::Yes, L"setup64.exe", L"\"D:\\menu\\setup64.exe\"", 1},
      {Wow64Answer::Yes, L"", L"\"D:\\menu\\setup32.exe\"", 0},  // asked only when Action64 is set
  };
  for (const auto& c : cases) {
    platform.wow64 = c.answer;
    platform.wow64Queries = 0;
    Configure(L"setup32.exe", c.action64);
    form.lProg_Click(*form.lProg[1]);
    EXPECT_EQ(Launched(), c.launched);
    EXPECT_EQ(platform.wow64Queries, c.queries);
  }
}

TEST_F(Activation, AFailedWow64QueryLaunchesAndRecordsNothing) {
  platform.wow64 = Wow64Answer::CallFailed;
  Configure(L"setup32.exe", L"setup64.exe");
  try {
    form.lProg_Click(*form.lProg[1]);
    FAIL() << "expected a failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), L"Bad process handle");
    EXPECT_EQ(FailureText(failure.Message()), L"Bad process handle.");
  }
  EXPECT_TRUE(platform.written.empty());
  EXPECT_TRUE(platform.hiddenRuns.empty());
  EXPECT_TRUE(uMain::LaunchedList->Items().empty());
}

TEST_F(Activation, RecordsTheEntryEvenWhenTheTargetIsMissing) {
  Configure(L"absent.exe", L"");
  form.lProg_Click(*form.lProg[1]);
  form.lProg_Click(*form.lProg[1]);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\absent.exe] n'existe pas.");
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"2", L"2"}));
}

TEST_F(Activation, ReadsTheConfigurationAgainAtEachClick) {
  Configure(L"setup32.exe", L"");
  form.lProg_Click(*form.lProg[1]);
  Configure(L"setup64.exe /S", L"");
  form.lProg_Click(*form.lProg[1]);
  EXPECT_EQ(Launched(), L"\"D:\\menu\\setup64.exe\" /S");
}

TEST_F(Activation, AnUnfilledRowActivatesSectionZero) {
  form.lProg_Click(*form.lProg[4]);  // row 5 of a two-entry menu
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\] n'existe pas.");
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"0"}));
}

TEST_F(Activation, AutomaticLaunchClicksTheNamedRowThenEnds) {
  const struct {
    const wchar_t* arg2;
    bool launched;
    int terminates;
    ExitCode exit;
  } cases[] = {
      {L"2", true, 1, ExitCode::Ok}, {L"0x2", true, 1, ExitCode::Ok}, {L"$2", true, 1, ExitCode::Ok},
      {L"x", false, 1, ExitCode::NotANumber},  // the end is requested once, at once
      {L"0", false, 1, ExitCode::NoSuchRow}, {L"11", false, 1, ExitCode::NoSuchRow},
      {L"5", false, 1, ExitCode::TargetMissing},  // an unfilled row opens section Programme_0
  };
  Configure(L"setup32.exe", L"");
  for (const auto& c : cases) {
    TfMain automatic(platform.services, CommandLine(std::wstring(L"launcher.exe start.ini ") + c.arg2));
    automatic.FormCreate();
    ASSERT_TRUE(automatic.tmrRunProgram.Enabled());
    platform.written.clear();
    platform.terminates = 0;
    automatic.tmrRunProgramTimer();
    EXPECT_FALSE(automatic.tmrRunProgram.Enabled());
    EXPECT_EQ(!platform.written.empty(), c.launched) << ::testing::PrintToString(std::wstring(c.arg2));
    EXPECT_EQ(platform.terminates, c.terminates) << ::testing::PrintToString(std::wstring(c.arg2));
    EXPECT_EQ(automatic.ProcessExitCode(), static_cast<int>(c.exit)) << ::testing::PrintToString(std::wstring(c.arg2));
  }
}

TEST_F(Activation, ExitCodesTellWhatBecameOfTheLaunch) {
  const struct {
    const wchar_t* action;
    DriveType drive;
    std::uint32_t writeError;
    std::intptr_t shellResult;
    ExitCode exit;
    bool recorded;  // marked as launched
  } cases[] = {
      {L"setup32.exe", DriveType::Fixed, 0, 42, ExitCode::Ok, true},
      {L"absent.exe", DriveType::Fixed, 0, 42, ExitCode::TargetMissing, true},
      {L"setup32.exe", DriveType::CdRom, 0, 42, ExitCode::NoScriptFolder, true},  // no TEMP, no TMP
      {L"setup32.exe", DriveType::Fixed, 5, 42, ExitCode::ScriptNotWritten, false},
      // Not in code page 437, and the volume keeps no short form.
      {L"\u0141\u00f3d\u017a.exe", DriveType::Fixed, 0, 42, ExitCode::UnreadablePath, true},
      {L"http://example.org/", DriveType::Fixed, 0, 42, ExitCode::Ok, true},
      {L"http://example.org/", DriveType::Fixed, 0, 31, ExitCode::ShellRefused, true},
      {L"http://example.org/", DriveType::Fixed, 0, kShellCancelled, ExitCode::Ok, true},
  };
  platform.existingFiles.insert(L"D:\\menu\\\u0141\u00f3d\u017a.exe");
  for (const auto& c : cases) {
    Configure(c.action, L"");
    platform.driveTypes[L"D:"] = c.drive;
    platform.writeError = c.writeError;
    platform.shellResult = c.shellResult;
    TfMain automatic(platform.services, CommandLine(L"launcher.exe start.ini 2"));
    automatic.FormCreate();
    try {
      automatic.tmrRunProgramTimer();
    } catch (const InOutFailure&) {
    }
    EXPECT_EQ(automatic.ProcessExitCode(), static_cast<int>(c.exit)) << ::testing::PrintToString(std::wstring(c.action));
    EXPECT_EQ(uMain::LaunchedList->Contains(L"2"), c.recorded) << ::testing::PrintToString(std::wstring(c.action));
  }
  TfMain missing(platform.services, CommandLine(L"launcher.exe absent.ini"));
  missing.FormCreate();
  EXPECT_EQ(missing.ProcessExitCode(), static_cast<int>(ExitCode::ConfigurationMissing));
  EXPECT_EQ(form.ProcessExitCode(), 0) << "a menu that opened and closed normally";
}

TEST_F(Activation, AutomaticLaunchStaysOpenWhenTheClickRaises) {
  platform.wow64 = Wow64Answer::CallFailed;
  Configure(L"setup32.exe", L"setup64.exe");
  TfMain automatic(platform.services, CommandLine(L"launcher.exe start.ini 2"));
  automatic.FormCreate();
  platform.terminates = 0;
  EXPECT_THROW(automatic.tmrRunProgramTimer(), Failure);
  EXPECT_EQ(platform.terminates, 0);
  EXPECT_EQ(automatic.ProcessExitCode(), static_cast<int>(ExitCode::Failure));
  EXPECT_FALSE(automatic.tmrRunProgram.Enabled());
}

TEST_F(Activation, AScriptTheSystemRefusesToRunIsAFailure) {
  Configure(L"setup32.exe /S", L"");
  platform.hiddenRunResult = 2;  // WinExec: file not found
  TfMain automatic(platform.services, CommandLine(L"launcher.exe start.ini 2"));
  automatic.FormCreate();
  platform.terminates = 0;
  try {
    automatic.tmrRunProgramTimer();
    ADD_FAILURE() << "the refused run raised nothing";
  } catch (const InOutFailure&) {
    ADD_FAILURE() << "the script was written: no input/output failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(FailureText(failure.Message()),
              L"Le script [D:\\menu\\launcher.bat] n'a pas pu \u00eatre lanc\u00e9 (erreur 2).");
  }
  EXPECT_EQ(automatic.ProcessExitCode(), static_cast<int>(ExitCode::Failure));
  EXPECT_EQ(platform.terminates, 0) << "the menu stays open";
  EXPECT_TRUE(uMain::LaunchedList->Items().empty()) << "nothing was started, nothing is marked";
  EXPECT_EQ(platform.deleted.back(), L"D:\\menu\\launcher.bat") << "a script that never runs cannot erase itself";
}

TEST_F(Activation, ToolButtonsMinimiseAndClose) {
  form.ToolButton1Click();
  EXPECT_EQ(platform.minimizes, 1);
  form.ToolButton2Click();
  EXPECT_EQ(platform.closes, 1);
  form.FormClose();
  EXPECT_EQ(uMain::LaunchedList, nullptr);
}

}  // namespace
