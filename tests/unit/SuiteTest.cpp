// Suites: the list and what makes it unusable, the order of the programs and
// the rule that stops it, the exit code it ends with, the window's looks
// meanwhile (progress title, the row under way, the marks), and stopping
// after the current program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "launch/SuiteRule.h"
#include "menu/Suite.h"
#include "ui/MenuFocus.h"
#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

const std::wstring kIni = L"D:\\menu\\start.ini";

TEST(SuiteList, ReadsEntryNumbersBetweenCommas) {
  const std::vector<menu::SuiteItem> items = menu::ReadSuite(L" 2, 3 ,,5,x, $A ");
  ASSERT_EQ(items.size(), 5u) << "empty items are passed over";
  EXPECT_EQ(items[0].entry, 2);
  EXPECT_EQ(items[1].entry, 3);
  EXPECT_EQ(items[2].entry, 5);
  EXPECT_EQ(items[3].written, L"x");
  EXPECT_EQ(items[3].entry, std::nullopt);
  EXPECT_EQ(items[4].entry, 10) << "the integer reader of NbProgs and argument 2";
}

TEST(SuiteList, WhatMakesASuiteUnusable) {
  const struct {
    const wchar_t* list;
    std::vector<menu::SuiteMember> members;
    menu::SuiteFault fault;
    const wchar_t* item;
  } cases[] = {
      {L"2,3", {{}, {}}, menu::SuiteFault::None, L""},
      {L"2,2", {{}, {}}, menu::SuiteFault::None, L""},  // twice is allowed
      {L"2,7", {{}, {}}, menu::SuiteFault::NamesItself, L"7"},
      {L"2,9", {{}}, menu::SuiteFault::Missing, L"9"},  // NbProgs is 8
      {L"0", {}, menu::SuiteFault::Missing, L"0"},
      {L"2,deux", {{}}, menu::SuiteFault::Missing, L"deux"},
      {L"2,3", {{}, {true, false}}, menu::SuiteFault::OpensMenu, L"3"},
      {L"2,3", {{false, true}, {}}, menu::SuiteFault::IsSuite, L"2"},
      {L"9,7", {}, menu::SuiteFault::Missing, L"9"},  // the first in the list counts
  };
  for (const auto& c : cases) {
    const std::vector<menu::SuiteItem> items = menu::ReadSuite(c.list);
    const menu::SuiteProblem problem = menu::FindSuiteProblem(7, items, 8, c.members);
    EXPECT_EQ(problem.fault, c.fault) << testing::PrintToString(std::wstring(c.list));
    if (problem) {
      EXPECT_EQ(problem.item->written, c.item);
    }
  }
}

TEST(SuiteRule, WhichCodesGoOnAndWhatTheSuiteReturns) {
  const struct {
    std::vector<std::uint32_t> codes;
    bool goesOn;               // after the last code
    std::uint32_t returned;    // when it went on to the end
  } cases[] = {
      {{0, 0, 0}, true, 0},
      {{0, 3010, 0}, true, 3010},  // 3010 wins over 0
      {{3010, 1641, 0}, true, 1641},
      {{1641, 3010}, true, 1641},
      {{0, 1603}, false, 0},
      {{0, 5}, false, 0},
      {{1}, false, 0},
      {{0xC0000005u}, false, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t code = 0;
    bool on = true;
    for (std::uint32_t ended : c.codes) {
      on = SuiteGoesOn(ended);
      if (!on) break;
      code = SuiteCodeAfter(code, ended);
    }
    EXPECT_EQ(on, c.goesOn) << testing::PrintToString(c.codes);
    if (on) {
      EXPECT_EQ(code, c.returned) << testing::PrintToString(c.codes);
    }
  }
}

// A menu of five rows: 1 to 3 launch a program each, 4 is a suite of 1, 2
// and 3, 5 launches a document.
class Suites : public ::testing::Test {
protected:
  void SetUp() override {
    platform.existingFiles = {kIni};
    platform.SetProfile(kIni, L"Application", L"Titre", L"Installation du poste");
    platform.SetProfile(kIni, L"Application", L"NbProgs", L"5");
    const wchar_t* titles[] = {L"Bureautique", L"Navigateur", L"Antivirus", L"Tout installer", L"Guide"};
    for (int n = 1; n <= 5; ++n) {
      platform.SetProfile(kIni, Section(n), L"Titre", titles[n - 1]);
      if (n <= 3) {
        platform.SetProfile(kIni, Section(n), L"Action", L"p" + std::to_wstring(n) + L".exe /S");
        platform.existingFiles.insert(Program(n));
      }
    }
    platform.SetProfile(kIni, Section(4), L"Suite", L"1,2,3");
    platform.SetProfile(kIni, Section(5), L"Action", L"guide.pdf");
    platform.existingFiles.insert(L"D:\\menu\\guide.pdf");
  }
  static std::wstring Section(int n) { return L"Programme_" + std::to_wstring(n); }
  static std::wstring Program(int n) { return L"D:\\menu\\p" + std::to_wstring(n) + L".exe"; }
  void Start(const std::wstring& args = L"launcher.exe") {
    form = std::make_unique<TfMain>(platform.services, CommandLine(args));
    form->ImStartup.SetSize(648, 739);
    form->FormCreate();
  }
  std::vector<std::wstring> Started() const {
    std::vector<std::wstring> started;
    for (const auto& s : platform.programStarts) started.push_back(s.program);
    return started;
  }
  FakePlatform platform;
  std::unique_ptr<TfMain> form;
};

TEST_F(Suites, RunsItsEntriesInOrderEachEndedBeforeTheNext) {
  Start();
  // While each program runs: the title, the row drawn hot, the busy menu.
  std::vector<std::wstring> titles;
  std::vector<bool> hot, busy;
  platform.whileWaiting = [&](const std::wstring& program) {
    titles.push_back(form->lTitre.Caption());
    const int row = program[program.size() - 5] - L'1';
    hot.push_back(form->lProg[row]->Font().color == form->Colors().hot && form->lProg[row]->Font().sizePt == 13);
    busy.push_back(form->Busy());
  };
  form->lProg_Click(*form->lProg[3]);
  EXPECT_EQ(platform.journal,
            (std::vector<std::wstring>{L"start " + Program(1), L"wait " + Program(1), L"ended " + Program(1) + L" 0",
                                       L"start " + Program(2), L"wait " + Program(2), L"ended " + Program(2) + L" 0",
                                       L"start " + Program(3), L"wait " + Program(3), L"ended " + Program(3) + L" 0"}));
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"Installation 1 sur 3 : Bureautique", L"Installation 2 sur 3 : Navigateur",
                                               L"Installation 3 sur 3 : Antivirus"}));
  EXPECT_EQ(hot, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(busy, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(form->lTitre.Caption(), L"Installation du poste") << "the title comes back";
  EXPECT_FALSE(form->Busy());
  EXPECT_TRUE(platform.written.empty()) << "each entry is waited for: no script";
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
  // Each entry's row takes its mark as it ends; the suite's own, like any
  // clicked row, at the next pointer move over the background.
  for (int row = 0; row < 3; ++row) EXPECT_EQ(form->lProg[row]->Font().color, form->Colors().launched) << row;
  EXPECT_TRUE(form->Launched(*form->lProg[3]));
}

TEST_F(Suites, ACodeOtherThanZeroOrARestartStopsTheSuite) {
  const struct {
    std::uint32_t second;
    std::size_t started;
    int code;  // unattended
    bool message;
  } cases[] = {
      {0, 3, 0, false}, {3010, 3, 3010, false}, {1641, 3, 1641, false}, {5, 2, 5, true}, {1603, 2, 1603, true},
  };
  for (const auto& c : cases) {
    platform.programStarts.clear();
    platform.messages.clear();
    platform.programs[Program(2)].exitCode = c.second;
    Start(L"launcher.exe start.ini 4");
    form->tmrRunProgramTimer();
    EXPECT_EQ(form->FinishRun(), c.code) << c.second;
    EXPECT_EQ(platform.programStarts.size(), c.started) << c.second;
    if (c.message) {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_EQ(platform.messages[0].text,
                L"Le programme [D:\\menu\\p2.exe] s'est termin\u00e9 avec le code " + std::to_wstring(c.second) + L".");
    } else {
      EXPECT_TRUE(platform.messages.empty()) << c.second;
    }
  }
}

TEST_F(Suites, ALaunchersFailureStopsTheSuiteWithItsCode) {
  platform.existingFiles.erase(Program(2));
  Start(L"launcher.exe start.ini 4 /quiet");
  form->tmrRunProgramTimer();
  EXPECT_EQ(form->FinishRun(), 4);
  EXPECT_EQ(Started(), (std::vector<std::wstring>{Program(1)}));
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\p2.exe] n'existe pas.");
}

TEST_F(Suites, EscapeOrCloseAsksAndOuiStopsAfterTheCurrentProgram) {
  Start();
  // During the first program, the person presses Escape and answers Oui;
  // then closes the window and is not asked again.
  platform.answers = {true};
  int waits = 0;
  platform.whileWaiting = [&](const std::wstring&) {
    if (++waits == 1) {
      form->AskStopAfterCurrent();
      EXPECT_FALSE(form->FormCloseQuery()) << "nothing closes while a program runs";
    }
  };
  form->lProg_Click(*form->lProg[3]);
  EXPECT_EQ(platform.questions, (std::vector<std::wstring>{L"Arr\u00eater apr\u00e8s le programme en cours ?"}));
  EXPECT_EQ(Started(), (std::vector<std::wstring>{Program(1)})) << "the running program was not killed, the next not started";
  EXPECT_EQ(platform.closes, 1) << "closed once the program had ended";
  EXPECT_TRUE(form->FormCloseQuery());

  // Non: the suite goes on.
  platform.programStarts.clear();
  platform.questions.clear();
  platform.answers = {false};
  waits = 0;
  platform.whileWaiting = [&](const std::wstring&) {
    if (++waits == 1) form->AskStopAfterCurrent();
  };
  form->lProg_Click(*form->lProg[3]);
  EXPECT_EQ(platform.questions.size(), 1u);
  EXPECT_EQ(platform.programStarts.size(), 3u);
  EXPECT_EQ(platform.closes, 1);
}

TEST_F(Suites, UnattendedTheSuiteStoppedByThePersonEndsWithThirteen) {
  platform.answers = {true};
  Start(L"launcher.exe start.ini 4");
  platform.whileWaiting = [&](const std::wstring&) { form->AskStopAfterCurrent(); };
  form->tmrRunProgramTimer();
  EXPECT_EQ(form->FinishRun(), 13);
  EXPECT_EQ(platform.programStarts.size(), 1u);
}

TEST_F(Suites, WhileASuiteRunsTheRowsDoNotReact) {
  Start();
  MenuFocus focus(*form);
  platform.whileWaiting = [&](const std::wstring& program) {
    if (program != Program(1)) return;
    EXPECT_EQ(form->lProg_Click(*form->lProg[4]), std::nullopt);
    EXPECT_EQ(form->lProg_Click(*form->lProg[3]), std::nullopt);
    // The keys reach the tool buttons only.
    EXPECT_EQ(focus.TabStops(), (std::vector<MenuItem>{MenuItem::Button(0), MenuItem::Button(1)}));
    EXPECT_FALSE(focus.Key(MenuKey::Down).keyboardMoved);
    EXPECT_EQ(focus.Hot(), MenuItem{});
  };
  form->lProg_Click(*form->lProg[3]);
  EXPECT_TRUE(platform.shellStarts.empty());
  EXPECT_TRUE(platform.shellRequests.empty()) << "the document was not opened";
  EXPECT_EQ(platform.programStarts.size(), 3u) << "the suite was not started twice";
}

TEST_F(Suites, ASuiteTheLauncherRefusesStartsNothingAndSaysWhy) {
  const struct {
    const wchar_t* list;
    const wchar_t* message;
  } cases[] = {
      {L"1,4", L"La suite de [Programme_4] se nomme elle-m\u00eame. Rien n'a \u00e9t\u00e9 lanc\u00e9."},
      {L"1,12", L"La suite de [Programme_4] nomme l'entr\u00e9e [12], qui n'existe pas dans ce menu. Rien n'a \u00e9t\u00e9 "
                L"lanc\u00e9."},
      {L"1,5", L"La suite de [Programme_4] nomme l'entr\u00e9e [Programme_5], qui ouvre un menu. Rien n'a \u00e9t\u00e9 "
               L"lanc\u00e9."},
      {L"2,3", L"La suite de [Programme_4] nomme l'entr\u00e9e [Programme_3], qui est elle-m\u00eame une suite. Rien "
               L"n'a \u00e9t\u00e9 lanc\u00e9."},
  };
  for (const auto& c : cases) {
    platform.messages.clear();
    platform.SetProfile(kIni, Section(4), L"Suite", c.list);
    platform.SetProfile(kIni, Section(5), L"Menu", std::wstring(c.list) == L"1,5" ? L"autre.ini" : L"");
    platform.SetProfile(kIni, Section(3), L"Suite", std::wstring(c.list) == L"2,3" ? L"1" : L"");
    Start(L"launcher.exe start.ini 4");
    form->tmrRunProgramTimer();
    EXPECT_EQ(form->FinishRun(), 12) << testing::PrintToString(std::wstring(c.list));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, c.message);
    EXPECT_TRUE(platform.journal.empty()) << "nothing started";
    EXPECT_TRUE(uMain::LaunchedList->Items().empty()) << "the row is not marked";
  }
}

TEST_F(Suites, ASuiteRunsAsTheLogSays) {
  platform.programs[Program(3)].exitCode = 3010;
  Start(L"launcher.exe start.ini 4 /quiet");
  form->tmrRunProgramTimer();
  EXPECT_EQ(form->FinishRun(), 3010);
  std::vector<std::wstring> suiteLines;
  for (const std::wstring& line : platform.logLines)
    if (line.rfind(L"Suite", 0) == 0 || line.rfind(L"Installation", 0) == 0 || line.rfind(L"Code", 0) == 0)
      suiteLines.push_back(line);
  EXPECT_EQ(suiteLines, (std::vector<std::wstring>{L"Suite de l'entr\u00e9e 4 : 1,2,3", L"Installation 1 sur 3 : Bureautique",
                                                   L"Installation 2 sur 3 : Navigateur", L"Installation 3 sur 3 : Antivirus",
                                                   L"Code de sortie 3010 (celui du programme)"}));
}

}  // namespace
