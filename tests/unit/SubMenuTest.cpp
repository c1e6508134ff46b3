// Menus opened from rows: the page stack (open, back, loops, the depth
// limit), launched marks per menu file, Menu over Action, a missing menu
// file, the creation rules applied to the menu shown, the tool bar's
// "Retour", the hot item after a change of menu, and exit code 10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/FakePlatform.h"
#include "tests/support/ModuleState.h"
#include "platform/Paths.h"
#include "ui/MenuFocus.h"
#include "ui/MenuStack.h"
#include "ui/uMain.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";

// What the shown menu says: its title and the captions of its visible rows.
struct Shown {
  std::wstring title;
  std::vector<std::wstring> rows;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  *out << testing::PrintToString(shown.title) << " " << testing::PrintToString(shown.rows);
}

class SubMenus : public ::testing::Test {
protected:
  // start.ini: 1 opens pilotes.ini, 2 launches, 3 opens a missing file,
  // 4 has both a Menu and an Action. pilotes.ini: ten rows, 1 back to the
  // start (a loop), 2 opens itself, 3 to 10 launch.
  void SetUp() override {
    Menu(L"start.ini", L"D\u00e9marrage", {L"&Pilotes", L"Installer", L"Absent", L"Outils"});
    Entry(L"start.ini", 1, L"Menu", L"pilotes.ini");
    Entry(L"start.ini", 1, L"Hint", L"Les pilotes");
    Launches(L"start.ini", 2, L"setup.exe /S");
    Entry(L"start.ini", 3, L"Menu", L"absent.ini");
    Launches(L"start.ini", 4, L"outils.exe");
    Entry(L"start.ini", 4, L"Menu", L"outils.ini");
    Menu(L"outils.ini", L"Outils", {L"Un outil"});
    Launches(L"outils.ini", 1, L"outil.exe");

    std::vector<std::wstring> drivers;
    for (int n = 1; n <= 10; ++n) drivers.push_back(L"Pilote " + std::to_wstring(n));
    // The fake finds names as written: the file under both its spellings.
    for (const wchar_t* spelling : {L"pilotes.ini", L"PILOTES.INI"}) {
      Menu(spelling, L"Pilotes", drivers);
      Entry(spelling, 1, L"Menu", L"start.ini");
      Entry(spelling, 2, L"Menu", L"PILOTES.INI");
      for (int n = 3; n <= 10; ++n) Launches(spelling, n, L"pilote" + std::to_wstring(n) + L".exe /quiet");
    }

    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    form.FitRowsOnPanel();
  }
  void TearDown() override { ResetModuleState(); }

  void Menu(const std::wstring& file, const std::wstring& title, const std::vector<std::wstring>& captions) {
    platform.existingFiles.insert(kFolder + file);
    platform.SetProfile(kFolder + file, L"Application", L"Titre", title);
    platform.SetProfile(kFolder + file, L"Application", L"NbProgs", std::to_wstring(captions.size()));
    for (std::size_t n = 1; n <= captions.size(); ++n) Entry(file, static_cast<int>(n), L"Titre", captions[n - 1]);
  }
  void Entry(const std::wstring& file, int n, const std::wstring& key, const std::wstring& value) {
    platform.SetProfile(kFolder + file, L"Programme_" + std::to_wstring(n), key, value);
  }
  void Launches(const std::wstring& file, int n, const std::wstring& action) {
    Entry(file, n, L"Action", action);
    platform.existingFiles.insert(kFolder + action.substr(0, action.find(L' ')));
  }

  void Click(int row) { form.lProg_Click(*form.lProg[row - 1]); }
  void Back() { form.ToolButtonClick(0); }

  Shown Now() const {
    Shown shown{form.lTitre.Caption(), {}};
    for (const auto& row : form.lProg)
      if (row->Visible()) shown.rows.push_back(row->Caption());
    return shown;
  }
  std::vector<std::wstring> Buttons() const {
    std::vector<std::wstring> hints;
    for (const ToolButton& button : form.ToolBar1.buttons) hints.push_back(button.hint);
    return hints;
  }
  // The script's line 4: what the launch started.
  std::wstring LastStarted() const {
    if (platform.written.empty()) return L"";
    const std::string& bytes = platform.written.back().bytes;
    const std::size_t start = bytes.find(":1\r\n") + 4;
    return std::wstring(bytes.begin() + start, bytes.begin() + bytes.find("\r\n", start));
  }
  // The rows of the shown menu that rest in the launched look, 1-based.
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (int i = 0; i < kRowCount; ++i)
      if (form.lProg[i]->Visible() && form.Launched(*form.lProg[i])) marked.push_back(i + 1);
    return marked;
  }

  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
};

TEST(MenuStack, BackInReverseOrderLoopsStackAndTheOldestGoesPastTheLimit) {
  MenuStack stack;
  EXPECT_TRUE(stack.Empty());
  stack.Push({L"start.ini", 0});
  stack.Push({L"a.ini", 2});
  stack.Push({L"start.ini", 4});  // a loop back to the start simply stacks
  EXPECT_EQ(stack.Depth(), 3u);
  EXPECT_EQ(stack.Top(), (MenuStack::Page{L"start.ini", 4}));
  stack.Pop();
  EXPECT_EQ(stack.Top(), (MenuStack::Page{L"a.ini", 2}));
  stack.Pop();
  stack.Pop();
  EXPECT_TRUE(stack.Empty());

  for (int i = 0; i < 40; ++i) stack.Push({L"m" + std::to_wstring(i) + L".ini", i});
  EXPECT_EQ(stack.Depth(), MenuStack::kMaxDepth);
  EXPECT_EQ(stack.Top().file, L"m39.ini");
  for (std::size_t i = 1; i < MenuStack::kMaxDepth; ++i) stack.Pop();
  EXPECT_EQ(stack.Top().file, L"m8.ini") << "the eight oldest were forgotten";
}

// Marks are kept per file, whatever name reached it.
TEST(MenuFileKey, NamesOfOneFileShareTheirKey) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  } cases[] = {
      {L"pilotes.ini", L".\\PILOTES.ini", true},
      {L"pilotes.ini", L"sous\\..\\pilotes.ini", true},
      {L"menus/pilotes.ini", L"menus\\\\pilotes.ini", true},
      {L"\u00e9t\u00e9.ini", L"\u00c9T\u00c9.INI", true},
      {L"D:\\menu\\a.ini", L"D:\\menu\\.\\a.ini", true},
      {L"pilotes.ini", L"menus\\pilotes.ini", false},
      {L"..\\a.ini", L"a.ini", false},
      {L"\\\\srv\\share\\a.ini", L"\\srv\\share\\a.ini", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paths::FileKey(c.a) == paths::FileKey(c.b), c.same)
        << testing::PrintToString(std::wstring(c.a)) << " " << testing::PrintToString(std::wstring(c.b));
  EXPECT_EQ(paths::FileKey(L"a\\..\\..\\b.ini"), L"..\\B.INI");
}

TEST_F(SubMenus, ARowOpensItsMenuAndRetourComesBack) {
  const Shown start = Now();
  EXPECT_EQ(start, (Shown{L"D\u00e9marrage", {L"&Pilotes", L"Installer", L"Absent", L"Outils"}}));
  EXPECT_EQ(Buttons(), (std::vector<std::wstring>{L"R\u00e9duire", L"Fermer"}));
  EXPECT_EQ(form.ToolBar1.Bounds(), (Rect{560, 184, 50, 24}));

  const unsigned serial = form.MenuSerial();
  EXPECT_EQ(form.lProg_Click(*form.lProg[0]), std::nullopt) << "nothing is launched";
  EXPECT_EQ(form.MenuSerial(), serial + 1);
  EXPECT_EQ(uMain::IniFileName, L"pilotes.ini");
  EXPECT_EQ(Now().title, L"Pilotes");
  ASSERT_EQ(Now().rows.size(), 10u);
  EXPECT_EQ(form.lProg[9]->Caption(), L"Pilote 10");
  EXPECT_EQ(form.lProg[0]->Hint(), L"") << "the start's tip is not left on the row";
  EXPECT_FALSE(form.lProg[0]->ShowHint());
  EXPECT_TRUE(platform.written.empty());
  EXPECT_TRUE(platform.shellRequests.empty());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Buttons(), (std::vector<std::wstring>{L"Retour", L"R\u00e9duire", L"Fermer"}));
  EXPECT_EQ(form.ToolBar1.Bounds(), (Rect{535, 184, 75, 24})) << "Retour stands left of the two others";
  EXPECT_EQ(form.ToolBar1.ButtonBounds(1), (Rect{560, 184, 25, 24}));

  // The shown menu's rows read their own file.
  Click(5);
  EXPECT_EQ(LastStarted(), L"\"D:\\menu\\pilote5.exe\" /quiet");

  Back();
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(uMain::IniFileName, L"start.ini");
  EXPECT_EQ(form.lProg[0]->Hint(), L"Les pilotes");
  EXPECT_EQ(Buttons(), (std::vector<std::wstring>{L"R\u00e9duire", L"Fermer"}));
  EXPECT_EQ(form.ToolBar1.Bounds(), (Rect{560, 184, 50, 24}));
  Click(2);
  EXPECT_EQ(LastStarted(), L"\"D:\\menu\\setup.exe\" /S");

  // With nothing to go back to, Retour is not there and the handler does nothing.
  const unsigned now = form.MenuSerial();
  form.ToolButton3Click();
  EXPECT_EQ(form.MenuSerial(), now);
}

TEST_F(SubMenus, MarksAreKeptPerMenuFile) {
  Click(2);  // launched in the start menu
  EXPECT_EQ(Marked(), (std::vector<int>{2}));
  Click(1);
  EXPECT_EQ(Marked(), (std::vector<int>{})) << "entry 2 of the other menu is another entry";
  Click(3);
  Click(3);
  EXPECT_EQ(Marked(), (std::vector<int>{3}));
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"3", L"3"}));
  Back();
  EXPECT_EQ(Marked(), (std::vector<int>{2}));
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"2"})) << "the start menu's list, as before";
  // The rows rest in their looks at once, without waiting for the pointer.
  EXPECT_EQ(form.lProg[1]->Font().color, colors::Red);
  EXPECT_EQ(form.lProg[0]->Font().color, colors::RowBlue);
  Click(1);
  EXPECT_EQ(Marked(), (std::vector<int>{3})) << "opened again, the menu shows its marks";
  Click(2);  // PILOTES.INI: the same file under another spelling
  EXPECT_EQ(Marked(), (std::vector<int>{3}));
}

TEST_F(SubMenus, MenuWinsOverAction) {
  Click(4);
  EXPECT_EQ(Now().title, L"Outils");
  EXPECT_TRUE(platform.written.empty());
  EXPECT_TRUE(platform.shellRequests.empty());
  Back();
  EXPECT_EQ(Marked(), (std::vector<int>{})) << "opening a menu is no launch";
}

TEST_F(SubMenus, AMissingMenuFileIsToldAndChangesNothing) {
  const Shown start = Now();
  const unsigned serial = form.MenuSerial();
  form.lProg[2]->SetFontSize(13);  // under the pointer
  Click(3);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].error);
  EXPECT_EQ(platform.messages[0].text, L"Le fichier [D:\\menu\\absent.ini] n'existe pas.");
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(form.MenuSerial(), serial);
  EXPECT_EQ(uMain::IniFileName, L"start.ini");
  EXPECT_EQ(form.lProg[2]->Font().sizePt, 13) << "the row keeps its look";
  EXPECT_TRUE(uMain::LaunchedList->Items().empty()) << "the entry is not recorded";
  EXPECT_EQ(Buttons().size(), 2u);

  // A menu file gone before going back: told, and Retour stays to try again.
  Click(1);
  platform.existingFiles.erase(kFolder + L"start.ini");
  Back();
  EXPECT_EQ(platform.messages.back().text, L"Le fichier [D:\\menu\\start.ini] n'existe pas.");
  EXPECT_EQ(Now().title, L"Pilotes");
  EXPECT_EQ(form.OpenedDepth(), 1u);
  platform.existingFiles.insert(kFolder + L"start.ini");
  Back();
  EXPECT_EQ(Now(), start);
}

TEST_F(SubMenus, LoopsStackUpToTheDepthLimit) {
  Click(1);
  for (int i = 0; i < 40; ++i) Click(2);  // the menu opens itself
  EXPECT_EQ(form.OpenedDepth(), MenuStack::kMaxDepth);
  for (std::size_t i = 0; i < MenuStack::kMaxDepth; ++i) {
    EXPECT_EQ(Buttons().front(), L"Retour");
    Back();
  }
  EXPECT_EQ(Now().title, L"Pilotes") << "the way back to the start was forgotten";
  EXPECT_EQ(Buttons().size(), 2u);
  Click(1);  // its row back to the start: a loop, opened like any menu
  EXPECT_EQ(Now().title, L"D\u00e9marrage");
  EXPECT_EQ(Buttons().front(), L"Retour");
}

// The rows of each kind of menu file, by the creation sequence's rules, shown
// after a menu of ten rows with tips and marks.
TEST_F(SubMenus, TheShownMenuFollowsTheCreationRules) {
  struct Case {
    const char* name;
    const wchar_t* count;  // NbProgs, or null for none
    bool title;            // a Titre in [Application]
    std::vector<int> tops;
    std::wstring firstCaption;
    int firstEntry;
  };
  const Case cases[] = {
      {"three entries", L"3", true, {288, 378, 468}, L"Page 1", 1},
      {"twelve entries fit on the panel", L"0x0C", true, {288, 332, 376, 420, 464, 508, 552, 596, 640, 684}, L"Page 1", 1},
      {"no count: the design rows", nullptr, false, {288, 348, 408, 468, 528, 588}, L"programme n\u00b01", 0},
      {"count 0", L"0", true, {288, 348, 408, 468, 528, 588}, L"programme n\u00b01", 0},
      {"a count that is no number", L"douze", true, {288, 348, 408, 468, 528, 588}, L"programme n\u00b01", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring file = kFolder + L"page.ini";
    FakePlatform fresh;
    fresh.existingFiles = {kFolder + L"start.ini", file, kFolder + L"autre.bmp"};
    fresh.SetProfile(kFolder + L"start.ini", L"Application", L"NbProgs", L"10");
    fresh.SetProfile(kFolder + L"start.ini", L"Application", L"CouleurLigne", L"#102030");
    for (int n = 1; n <= 10; ++n) fresh.SetProfile(kFolder + L"start.ini", L"Programme_" + std::to_wstring(n), L"Hint", L"Aide");
    fresh.SetProfile(kFolder + L"start.ini", L"Programme_10", L"Menu", L"page.ini");
    if (c.count) fresh.SetProfile(file, L"Application", L"NbProgs", c.count);
    if (c.title) fresh.SetProfile(file, L"Application", L"Titre", L"Page");
    fresh.SetProfile(file, L"Application", L"CouleurLigne", L"#FF00FF");
    fresh.SetProfile(file, L"Application", L"Skin", L"autre.bmp");
    for (int n = 1; n <= 12; ++n) fresh.SetProfile(file, L"Programme_" + std::to_wstring(n), L"Titre", L"Page " + std::to_wstring(n));
    TfMain menu(fresh.services, CommandLine(L"launcher.exe"));
    menu.ImStartup.SetSize(648, 739);
    menu.FormCreate();
    menu.lProg[9]->SetFontSize(13);  // the pointer is on the row clicked
    menu.lProg_Click(*menu.lProg[9]);

    EXPECT_EQ(menu.lTitre.Caption(), c.title ? L"Page" : L"S\u00e9lectionner l'action \u00e0 effectuer");
    std::vector<int> tops;
    for (const auto& row : menu.lProg) {
      if (!row->Visible()) continue;
      tops.push_back(row->Bounds().top);
      EXPECT_FALSE(row->ShowHint());
      EXPECT_EQ(row->Font().sizePt, 12) << "every row at rest";
      EXPECT_EQ(row->Font().color, (Color{0x10, 0x20, 0x30})) << "the starting menu's colours stay";
    }
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(menu.lProg[0]->Caption(), c.firstCaption);
    EXPECT_EQ(menu.lProg[0]->EntryNumber(), c.firstEntry);
    EXPECT_EQ(menu.SkinPath(), L"") << "the skin is the starting menu's";
    ResetModuleState();
  }
}

TEST_F(SubMenus, KeysAndTheHotItemAcrossAChangeOfMenu) {
  MenuFocus focus(form);
  EXPECT_FALSE(focus.Key(MenuKey::Back).activate) << "no Retour in the starting menu";

  // By the keyboard: the first row of the menu shown is the keyboard's.
  focus.Key(MenuKey::Down);
  Click(1);
  MenuFocus::Outcome outcome = focus.MenuReplaced(true);
  EXPECT_EQ(focus.Hot(), MenuItem::Row(0));
  EXPECT_EQ(focus.Cause(), HotCause::Keyboard);
  EXPECT_TRUE(outcome.keyboardMoved);
  EXPECT_EQ(form.lProg[0]->Font().sizePt, 13) << "highlighted";
  EXPECT_EQ(focus.TabStops().size(), 13u) << "ten rows and three buttons";

  // Backspace presses Retour; back, the row that had opened the menu is hot.
  focus.Key(MenuKey::Down);
  focus.Key(MenuKey::Down);
  EXPECT_EQ(focus.Key(MenuKey::Back).activate, MenuItem::Button(0));
  Back();
  focus.MenuReplaced(true);
  EXPECT_EQ(focus.Hot(), MenuItem::Row(0));
  EXPECT_EQ(form.lProg[0]->Font().sizePt, 13);
  EXPECT_EQ(form.lProg[2]->Font().sizePt, 12) << "the other menu's hot row is not left behind";

  // By the pointer: nothing is hot until the pointer moves.
  focus.PointerEnteredRow(*form.lProg[0]);
  Click(1);
  outcome = focus.MenuReplaced(false);
  EXPECT_FALSE(focus.Hot());
  EXPECT_EQ(form.lProg[0]->Font().sizePt, 12);
  EXPECT_FALSE(outcome.activate);
}

TEST_F(SubMenus, AnUnattendedEntryThatOpensAMenuEndsWithCodeTen) {
  for (const wchar_t* arg2 : {L"1", L"3"}) {  // a menu there, and one missing
    SCOPED_TRACE(testing::PrintToString(std::wstring(arg2)));
    TfMain unattended(platform.services, CommandLine(std::wstring(L"launcher.exe start.ini ") + arg2));
    unattended.ImStartup.SetSize(648, 739);
    const int terminates = platform.terminates;
    unattended.FormCreate();
    unattended.tmrRunProgramTimer();
    EXPECT_EQ(unattended.ProcessExitCode(), 10);
    EXPECT_EQ(platform.terminates, terminates + 1);
    EXPECT_EQ(uMain::IniFileName, L"start.ini") << "no menu is shown";
    EXPECT_EQ(unattended.lTitre.Caption(), L"D\u00e9marrage");
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.written.empty());
  EXPECT_TRUE(platform.shellRequests.empty());
}

}  // namespace
