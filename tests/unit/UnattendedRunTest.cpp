// Unattended runs that finish: the switches after argument 2, the program
// started directly and waited for (its own exit code), elevation through
// "runas", packages and documents through the shell, /quiet's messages in
// the log, the launcher's last exit code, and the log file's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "launch/LoggedMessages.h"
#include "launch/RunLog.h"
#include "launch/StartAndWait.h"
#include "platform/Failure.h"
#include "tests/support/FakePlatform.h"
#include "ui/RunSwitches.h"
#include "ui/uMain.h"

namespace {

const std::wstring kIni = L"D:\\menu\\start.ini";

TEST(RunSwitches, ReadAfterArgumentTwoInAnyOrderAndCase) {
  const struct {
    const wchar_t* line;
    bool wait, quiet;
    const wchar_t* log;
    const wchar_t* refused;
  } cases[] = {
      {L"launcher.exe start.ini 2", false, false, L"", L""},  // today's two arguments: no switch
      {L"launcher.exe start.ini", false, false, L"", L""},
      {L"launcher.exe start.ini 2 /wait", true, false, L"", L""},
      {L"launcher.exe start.ini 2 /QUIET /Wait", true, true, L"", L""},
      {L"launcher.exe start.ini 2 /log=poste.log /quiet", false, true, L"poste.log", L""},
      {L"launcher.exe start.ini 2 \"/log=C:\\Mes journaux\\poste.log\" /wait", true, false,
       L"C:\\Mes journaux\\poste.log", L""},
      {L"launcher.exe start.ini 2 /LOG=x.log", false, false, L"x.log", L""},
      {L"launcher.exe start.ini 2 /wiat", false, false, L"", L"/wiat"},
      {L"launcher.exe start.ini 2 /wait wait", true, false, L"", L"wait"},
      {L"launcher.exe start.ini 2 /log=", false, false, L"", L"/log="},
      {L"launcher.exe start.ini 2 /log=a.log /log=b.log", false, false, L"a.log", L"/log=b.log"},
      {L"launcher.exe start.ini 2 -quiet /x", false, false, L"", L"-quiet"},  // the first refused is named
      // Argument 2 is no switch, whatever it holds: "not a number", as ever.
      {L"launcher.exe start.ini /wait", false, false, L"", L""},
  };
  for (const auto& c : cases) {
    const RunSwitches s = ReadRunSwitches(CommandLine(c.line));
    const std::string label = testing::PrintToString(std::wstring(c.line));
    EXPECT_EQ(s.wait, c.wait) << label;
    EXPECT_EQ(s.quiet, c.quiet) << label;
    EXPECT_EQ(s.log, c.log) << label;
    EXPECT_EQ(s.refused, c.refused) << label;
  }
}

TEST(RunSwitches, TheLogGoesBesideTheLauncherOrWhereItIsNamedOrInTemp) {
  FakePlatform env;
  env.variables[L"TEMP"] = L"C:\\Temp";
  const std::wstring module = L"D:\\menu\\launcher.exe";
  const struct {
    const wchar_t* line;
    bool wanted;
    const wchar_t* path;
  } cases[] = {
      {L"l.exe start.ini 2", false, L""},
      {L"l.exe start.ini 2 /wait", false, L""},
      {L"l.exe start.ini 2 /log=logs\\poste.log", true, L"D:\\menu\\logs\\poste.log"},
      {L"l.exe start.ini 2 /log=C:\\logs\\poste.log", true, L"C:\\logs\\poste.log"},
      {L"l.exe start.ini 2 /log=\\\\serveur\\logs\\p.log", true, L"\\\\serveur\\logs\\p.log"},
      {L"l.exe start.ini 2 /quiet", true, L"C:\\Temp\\launcher.log"},
      {L"l.exe start.ini 2 /quiet /log=p.log", true, L"D:\\menu\\p.log"},
  };
  for (const auto& c : cases) {
    const LogPlace place = LogPlaceFor(ReadRunSwitches(CommandLine(c.line)), module, env);
    EXPECT_EQ(place.wanted, c.wanted) << testing::PrintToString(std::wstring(c.line));
    EXPECT_EQ(place.path, c.path) << testing::PrintToString(std::wstring(c.line));
  }
  env.variables.erase(L"TEMP");
  env.variables[L"TMP"] = L"E:\\tmp\\";
  EXPECT_EQ(LogPlaceFor(ReadRunSwitches(CommandLine(L"l.exe s.ini 2 /quiet")), module, env).path, L"E:\\tmp\\launcher.log");
  env.variables.clear();
  const LogPlace nowhere = LogPlaceFor(ReadRunSwitches(CommandLine(L"l.exe s.ini 2 /quiet")), module, env);
  EXPECT_TRUE(nowhere.wanted);
  EXPECT_EQ(nowhere.path, L"") << "no TEMP, no TMP: a log is wanted and has no place";
}

// An unattended run of entry 2 of a menu of three, with the switches given.
struct Unattended {
  Unattended() {
    platform.existingFiles = {kIni, L"D:\\menu\\setup\\setup.exe", L"D:\\menu\\pack.msi", L"D:\\menu\\guide.pdf"};
    platform.SetProfile(kIni, L"Application", L"NbProgs", L"3");
  }
  int Launch(const std::wstring& switches, const std::wstring& action) {
    platform.SetProfile(kIni, L"Programme_2", L"Action", action);
    form = std::make_unique<TfMain>(platform.services, CommandLine(L"launcher.exe start.ini 2 " + switches));
    form->ImStartup.SetSize(648, 739);
    form->FormCreate();
    form->tmrRunProgramTimer();
    return form->FinishRun();
  }
  FakePlatform platform;
  std::unique_ptr<TfMain> form;
};

class UnattendedRun : public ::testing::Test, public Unattended {};

TEST_F(UnattendedRun, WaitStartsTheProgramDirectlyAndReturnsItsOwnCode) {
  platform.programs[L"D:\\menu\\setup\\setup.exe"] = {0, 3010, false, 12340};
  EXPECT_EQ(Launch(L"/wait", L"\"setup\\setup.exe\" /S /norestart"), 3010);
  ASSERT_EQ(platform.programStarts.size(), 1u);
  // Line 4 of the script would have said exactly this, in the folder the script runs in.
  EXPECT_EQ(platform.programStarts[0].program, L"D:\\menu\\setup\\setup.exe");
  EXPECT_EQ(platform.programStarts[0].commandLine, L"\"D:\\menu\\setup\\setup.exe\" /S /norestart");
  EXPECT_EQ(platform.programStarts[0].folder, L"C:\\Users\\admin\\");
  EXPECT_TRUE(platform.written.empty()) << "a run that waits writes no script";
  EXPECT_TRUE(platform.hiddenRuns.empty());
  EXPECT_EQ(platform.journal, (std::vector<std::wstring>{L"start D:\\menu\\setup\\setup.exe", L"wait D:\\menu\\setup\\setup.exe",
                                                         L"ended D:\\menu\\setup\\setup.exe 3010"}));
  EXPECT_EQ(platform.terminates, 1) << "the launcher ends once the program has ended";
  EXPECT_FALSE(platform.waitCursor) << "the hourglass is for the start, not for the whole wait";
  EXPECT_FALSE(form->Busy());
  const std::vector<std::wstring> log = platform.logLines;
  const std::vector<std::wstring> expected = {
      L"Ligne de commande : launcher.exe start.ini 2 /wait ; configuration [D:\\menu\\start.ini]",
      L"Entr\u00e9e 2 [], Action : [\"setup\\setup.exe\" /S /norestart]",
      L"Cible : [D:\\menu\\setup\\setup.exe], param\u00e8tres : [/S /norestart]",
      L"M\u00e9thode : directe, dossier [C:\\Users\\admin\\]",
      L"Processus 1000 lanc\u00e9",
      L"Processus 1000 termin\u00e9 avec le code 3010 en 12,3 s",
      L"Code de sortie 3010 (celui du programme)",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(UnattendedRun, WithoutWaitTodaysScriptAndCodeZero) {
  EXPECT_EQ(Launch(L"", L"setup\\setup.exe /S"), 0);
  EXPECT_TRUE(platform.programStarts.empty());
  ASSERT_EQ(platform.written.size(), 1u);
  EXPECT_EQ(platform.written[0].bytes,
            "If exist \"D:\\menu\\setup\\setup.exe\" Goto 1 else goto Fin\r\n\r\n:1\r\n\"D:\\menu\\setup\\setup.exe\" /S\r\n"
            "Goto Fin\r\n\r\n:Fin\r\nErase \"D:\\menu\\setup\\launcher.bat\"\r\nexit\r\n");
}

TEST_F(UnattendedRun, EachKindOfTargetIsWaitedForItsOwnWay) {
  const struct {
    const wchar_t* action;
    const wchar_t* journal0;
    const wchar_t* folder;
    int code;
  } cases[] = {
      // A package: the shell's process (msiexec), in the folder the script would run in.
      {L"pack.msi /qn", L"shell open D:\\menu\\pack.msi", L"C:\\Users\\admin\\", 1603},
      // A document: the shell's process, in the launcher folder as a click opens it.
      {L"guide.pdf", L"shell open D:\\menu\\guide.pdf", L"D:\\menu\\", 1603},
  };
  for (const auto& c : cases) {
    Unattended run;
    run.platform.programs[L"D:\\menu\\pack.msi"].exitCode = 1603;
    run.platform.programs[L"D:\\menu\\guide.pdf"].exitCode = 1603;
    EXPECT_EQ(run.Launch(L"/wait", c.action), c.code) << testing::PrintToString(std::wstring(c.action));
    ASSERT_EQ(run.platform.shellStarts.size(), 1u);
    EXPECT_EQ(run.platform.journal.front(), c.journal0);
    EXPECT_EQ(run.platform.shellStarts[0].folder, c.folder);
  }
}

TEST_F(UnattendedRun, TheShellHandsTheFileOnOrAWebAddress) {
  platform.shellGivesNoProcess = true;
  EXPECT_EQ(Launch(L"/wait", L"guide.pdf"), 0);
  EXPECT_NE(std::find(platform.logLines.begin(), platform.logLines.end(),
                      L"Le shell a confi\u00e9 le fichier \u00e0 un programme d\u00e9j\u00e0 ouvert : aucun processus \u00e0 "
                      L"attendre, code 0"),
            platform.logLines.end());

  Unattended web;
  EXPECT_EQ(web.Launch(L"/wait", L"http://intranet/poste"), 0);
  EXPECT_TRUE(web.platform.shellStarts.empty()) << "a web address is not waited for";
  ASSERT_EQ(web.platform.shellRequests.size(), 1u);
  EXPECT_EQ(web.platform.shellRequests[0].file, L"http://intranet/poste");
}

TEST_F(UnattendedRun, AProgramThatAsksForElevationGoesThroughRunas) {
  platform.programs[L"D:\\menu\\setup\\setup.exe"] = {kElevationRequired, 0, false, 1000};
  EXPECT_EQ(Launch(L"/wait", L"setup\\setup.exe /S"), 0);
  EXPECT_EQ(platform.journal, (std::vector<std::wstring>{L"start D:\\menu\\setup\\setup.exe",
                                                         L"shell runas D:\\menu\\setup\\setup.exe",
                                                         L"wait D:\\menu\\setup\\setup.exe",
                                                         L"ended D:\\menu\\setup\\setup.exe 0"}));
  EXPECT_EQ(platform.shellStarts[0].parameters, L"/S");
  EXPECT_EQ(platform.shellStarts[0].folder, L"C:\\Users\\admin\\");

  // The person refuses the consent prompt: nothing ran, the launcher's 13.
  Unattended refused;
  refused.platform.programs[L"D:\\menu\\setup\\setup.exe"] = {kElevationRequired, 0, false, 1000};
  refused.platform.shellStartResults[L"runas"] = kShellCancelled;
  EXPECT_EQ(refused.Launch(L"/wait", L"setup\\setup.exe /S"), 13);
  EXPECT_TRUE(refused.platform.messages.empty());
  EXPECT_EQ(refused.platform.logLines.back(), L"Code de sortie 13 (celui du lanceur)");
}

TEST_F(UnattendedRun, BeforeTheProgramStartsTheLaunchersOwnCodes) {
  const struct {
    const wchar_t* action;
    int code;
    const wchar_t* message;
  } cases[] = {
      {L"absent.exe", 4, L"Le fichier [D:\\menu\\absent.exe] n'existe pas."},
      // Refused as a click refuses it: no file name holds a wildcard.
      {L"setup\\set*.exe", 4, L"Le fichier [D:\\menu\\setup\\set*.exe] n'existe pas."},
      {L"setup\\setup.exe", 9, L"Le programme [D:\\menu\\setup\\setup.exe] n'a pas pu \u00eatre lanc\u00e9 (erreur 193)."},
  };
  for (const auto& c : cases) {
    Unattended run;
    run.platform.programs[L"D:\\menu\\setup\\setup.exe"].startError = 193;  // not a valid program
    EXPECT_EQ(run.Launch(L"/wait", c.action), c.code);
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_EQ(run.platform.messages[0].text, c.message);
    EXPECT_EQ(run.platform.logLines.back(), L"Code de sortie " + std::to_wstring(c.code) + L" (celui du lanceur)");
  }
}

TEST_F(UnattendedRun, AnUnknownSwitchIsRefusedWithCodeTwoAndAMessage) {
  EXPECT_EQ(Launch(L"/wiat", L"setup\\setup.exe"), 2);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text,
            L"L'option [/wiat] n'est pas reconnue. Apr\u00e8s le num\u00e9ro de l'entr\u00e9e viennent /wait, /quiet et "
            L"/log=FICHIER.");
  EXPECT_TRUE(platform.programStarts.empty());
  EXPECT_TRUE(platform.written.empty());
  EXPECT_EQ(platform.terminates, 1);
}

TEST_F(UnattendedRun, AFailureEndsARunThatWaitsInsteadOfLeavingTheMenuOpen) {
  platform.wow64 = Wow64Answer::CallFailed;  // "Bad process handle", raised
  platform.SetProfile(kIni, L"Programme_2", L"Action64", L"setup\\setup.exe");
  EXPECT_EQ(Launch(L"/wait", L"setup\\setup.exe"), 9);
  EXPECT_EQ(platform.failures, (std::vector<std::wstring>{L"Bad process handle."}));
  EXPECT_EQ(platform.terminates, 1);

  // Without /wait (or /quiet) the failure goes on to the window, as ever: the menu stays open.
  Unattended open;
  open.platform.wow64 = Wow64Answer::CallFailed;
  open.platform.SetProfile(kIni, L"Programme_2", L"Action64", L"setup\\setup.exe");
  EXPECT_THROW(open.Launch(L"", L"setup\\setup.exe"), Failure);
  EXPECT_EQ(open.form->ProcessExitCode(), 9);
  EXPECT_EQ(open.platform.terminates, 0);
}

TEST_F(UnattendedRun, TheLogThatCannotBeWrittenIsSaidOnlyWhenNothingElseFailed) {
  const struct {
    const wchar_t* action;
    std::uint32_t programCode;
    int code;
  } cases[] = {
      {L"setup\\setup.exe", 0, 11},
      {L"setup\\setup.exe", 3010, 3010},  // the restart must not be lost
      {L"absent.exe", 0, 4},
  };
  for (const auto& c : cases) {
    Unattended run;
    run.platform.logFailed = true;
    run.platform.programs[L"D:\\menu\\setup\\setup.exe"].exitCode = c.programCode;
    EXPECT_EQ(run.Launch(L"/wait", c.action), c.code) << testing::PrintToString(std::wstring(c.action));
  }
}

TEST(QuietMessages, EveryTextGoesToTheLogAndNoBoxWaits) {
  FakePlatform boxes;
  NoEventLog none;
  FakePlatform log;
  LoggedMessages quiet(nullptr, log, OwnWords::French());
  quiet.ShowError(L"Le fichier [D:\\menu\\absent.exe] n'existe pas.");
  quiet.ShowWarning(L"Attention !");
  quiet.ShowFailure(L"Disque plein.");
  EXPECT_FALSE(quiet.Ask(L"Arr\u00eater apr\u00e8s le programme en cours ?")) << "nobody there: the run goes on";
  EXPECT_EQ(log.logLines, (std::vector<std::wstring>{L"Message : Le fichier [D:\\menu\\absent.exe] n'existe pas.",
                                                     L"Message : Attention !", L"Message : Disque plein.",
                                                     L"Message : Arr\u00eater apr\u00e8s le programme en cours ?"}));

  LoggedMessages shown(&boxes, none, OwnWords::French());
  shown.ShowError(L"x");
  boxes.answers = {true};
  EXPECT_TRUE(shown.Ask(L"?"));
  ASSERT_EQ(boxes.messages.size(), 1u);
  EXPECT_EQ(boxes.questions, (std::vector<std::wstring>{L"?"}));
}

TEST(RunLogFile, LinesWithTheLocalTimeAMarkOnANewFileAppendedNeverTruncated) {
  FakePlatform platform;
  platform.now = LocalTime{2024, 5, 3, 9, 7, 1};
  RunLog log(platform, platform, true, L"C:\\logs\\poste.log");
  platform.appended[L"C:\\logs\\poste.log"] = L"\xFEFF" L"2024-05-02 18:00:00 an earlier run\r\n";
  log.Write("Processus %1 lanc\xe9", {1234u});
  log.Write("Message : %1", {L"deux\r\nlignes"});
  EXPECT_EQ(platform.appended[L"C:\\logs\\poste.log"],
            L"\xFEFF" L"2024-05-02 18:00:00 an earlier run\r\n"
            L"2024-05-03 09:07:01 Processus 1234 lanc\u00e9\r\n"
            L"2024-05-03 09:07:01 Message : deux  lignes\r\n");
  EXPECT_FALSE(log.Failed());

  RunLog fresh(platform, platform, true, L"C:\\logs\\new.log");
  fresh.Write("x", {});
  EXPECT_EQ(platform.appended[L"C:\\logs\\new.log"], L"\xFEFF" L"2024-05-03 09:07:01 x\r\n");

  platform.appendError = 5;
  fresh.Write("y", {});
  EXPECT_TRUE(fresh.Failed());
  RunLog nowhere(platform, platform, true, L"");
  nowhere.Write("z", {});
  EXPECT_TRUE(nowhere.Failed()) << "a log wanted with no folder to hold it";
  RunLog none(platform, platform, false, L"");
  none.Write("z", {});
  EXPECT_FALSE(none.Failed());
}

TEST(DirectStart, TheCommandLineLineFourWouldGive) {
  EXPECT_EQ(DirectCommandLine(L"C:\\a b\\setup.exe", L""), L"\"C:\\a b\\setup.exe\"");
  EXPECT_EQ(DirectCommandLine(L"C:\\a\\setup.exe", L"/S /D=\"C:\\x y\""), L"\"C:\\a\\setup.exe\" /S /D=\"C:\\x y\"");
  EXPECT_EQ(DirectCommandLine(L"C:\\a\\setup.exe", L"/LOG=50%"), L"\"C:\\a\\setup.exe\" /LOG=50%")
      << "no script: nothing to double";
}

}  // namespace
