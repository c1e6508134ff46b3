// The hot item shared by the pointer and the keyboard: sequences of keys and
// pointer moves, each with the hot item, the rows' looks and what was
// activated afterwards. The steps go through the menu's input model, as the
// window's messages do.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/MenuDriver.h"
#include "ui/MenuFocus.h"
#include "ui/Mnemonic.h"
#include "ui/uMain.h"

namespace {

// A menu made from captions; `hidden` rows (1-based) are hidden afterwards,
// as a page of a larger menu would hide them.
struct Menu {
  std::vector<std::wstring> captions;  // empty: no configuration, the six design rows
  std::vector<int> hidden;
};

const Menu kThree{{L"Premier", L"Deuxi\u00e8me", L"Troisi\u00e8me"}, {}};
const Menu kMarked{{L"&Installer", L"&Lire le guide", L"&&Site", L"Outils"}, {}};
const Menu kShared{{L"&Premier", L"Deuxi\u00e8me", L"&Pas trois", L"&Quatre"}, {}};
const Menu kSecondHidden{{L"Premier", L"&Lire", L"Troisi\u00e8me", L"Quatri\u00e8me"}, {2}};
const Menu kDesign{{}, {}};

// "R\u00e9duire" as the cases write the button.
std::string Accented(std::string name) {
  for (std::size_t at; (at = name.find("Reduire")) != std::string::npos;) name.replace(at, 7, "R\u00e9duire");
  return name;
}

class Driven {
public:
  explicit Driven(const Menu& menu) : driver(MenuFile{menu.captions, {}}) {
    for (int row : menu.hidden) driver.form.lProg[row - 1]->SetVisible(false);
    driver.form.ImStartupMouseMove();
  }

  // One step: a key ("Tab", "S-Tab", "Down", "Up", "Home", "End", "Enter",
  // "Space", "Esc"), a typed character ("'x"), the pointer entering row N
  // ("ptr2"), over tool button N ("btn1"), off the window from the buttons
  // ("off") or over the background ("bg"); fed to the model as the window
  // feeds it.
  InputOutcome Step(const std::string& step) {
    static const std::set<std::string> kKeys = {"Tab", "S-Tab", "Down", "Up", "Home", "End", "Enter", "Space", "Esc"};
    if (kKeys.count(step)) return driver.Step("key:" + step);
    if (step[0] == '\'') return driver.Step(std::string("char:") + step[1]);
    if (step.rfind("ptr", 0) == 0) return driver.Step("move:row" + step.substr(3));
    if (step.rfind("btn", 0) == 0) return driver.Step(step == "btn1" ? "move:Reduire" : "move:Fermer");
    if (step == "off") return driver.Step("leave");
    if (step == "bg") return driver.Step("move:bg");
    ADD_FAILURE() << "unknown step " << step;
    return {};
  }

  void Run(const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) Step(step);
  }

  // "row2/key", "Fermer/pointer", "none".
  std::string Hot() const { return Accented(driver.Hot()); }
  // One letter a visible row: H highlighted, b resting blue, r resting red.
  std::string Looks() const { return driver.Looks(); }
  std::vector<std::string> Activated() const {
    std::vector<std::string> names;
    for (const std::string& name : driver.activated) names.push_back(Accented(name));
    return names;
  }
  const MenuFocus& focus() const { return driver.input.Focus(); }

  MenuDriver driver;
  FakePlatform& platform = driver.platform;
  TfMain& form = driver.form;
};

struct Case {
  const char* name;
  const Menu* menu;
  const char* steps;
  const char* hot;
  const char* looks;
  std::vector<std::string> activated;
};

const Case kCases[] = {
    // The keys.
    {"Tab from none: the first row", &kThree, "Tab", "row1/key", "Hbb", {}},
    {"Tab then Enter launches entry 1", &kThree, "Tab Enter", "row1/key", "Hbb", {"entry 1"}},
    {"Down, Down, Enter launches entry 2", &kThree, "Down Down Enter", "row2/key", "bHb", {"entry 2"}},
    {"Space activates as Enter does", &kThree, "Down Space", "row1/key", "Hbb", {"entry 1"}},
    {"Up from none: the last row", &kThree, "Up", "row3/key", "bbH", {}},
    {"Shift+Tab from none: the last stop, Fermer", &kThree, "S-Tab", "Fermer/key", "bbb", {}},
    {"after the last row Tab reaches Reduire then Fermer", &kThree, "Tab Tab Tab Tab", "R\u00e9duire/key", "bbb", {}},
    {"Tab wraps after Fermer", &kThree, "Tab Tab Tab Tab Tab Tab", "row1/key", "Hbb", {}},
    {"Shift+Tab wraps before the first row", &kThree, "Tab S-Tab", "Fermer/key", "bbb", {}},
    {"Down wraps among the rows only", &kThree, "Down Down Down Down", "row1/key", "Hbb", {}},
    {"Up wraps from the first row", &kThree, "Home Up", "row3/key", "bbH", {}},
    {"Home and End", &kThree, "End Home End", "row3/key", "bbH", {}},
    {"Down from a tool button: the first row", &kThree, "S-Tab S-Tab Down", "row1/key", "Hbb", {}},
    {"Enter on Fermer closes", &kThree, "S-Tab Enter", "Fermer/key", "bbb", {"Fermer"}},
    {"Space on Reduire minimises", &kThree, "S-Tab S-Tab Space", "R\u00e9duire/key", "bbb", {"R\u00e9duire"}},
    {"Enter with nothing hot does nothing", &kThree, "Enter Space", "none", "bbb", {}},
    {"Escape clears the keyboard's row", &kThree, "Down Down Esc", "none", "bbb", {}},
    {"Escape leaves the pointer's row", &kThree, "ptr2 Esc", "row2/pointer", "bHb", {}},
    {"a launched row rests red when the keyboard leaves it", &kThree, "Down Enter Down", "row2/key", "rHb",
     {"entry 1"}},
    {"design rows: entry 0 for all, red at the next look pass", &kDesign, "Down Enter Down", "row2/key", "rHbbbb",
     {"entry 0"}},
    {"design rows after the pass", &kDesign, "Down Enter bg", "none", "rrrrrr", {"entry 0"}},
    // Mnemonics.
    {"a mnemonic makes its row hot and activates it", &kMarked, "'l", "row2/key", "bHbb", {"entry 2"}},
    {"a mnemonic ignores letter case", &kMarked, "'L", "row2/key", "bHbb", {"entry 2"}},
    {"&& marks no letter", &kMarked, "'s", "none", "bbbb", {}},
    {"a letter no row marks does nothing", &kMarked, "'o 'z", "none", "bbbb", {}},
    {"a shared letter makes the first of its rows hot", &kShared, "'p", "row1/key", "Hbbb", {}},
    {"the next press, the next of them", &kShared, "'p 'P", "row3/key", "bbHb", {}},
    {"and they wrap", &kShared, "'p 'p 'p", "row1/key", "Hbbb", {}},
    {"from a hot row between them: the next below", &kShared, "Down Down 'p", "row3/key", "bbHb", {}},
    {"a letter of one row still activates", &kShared, "'p 'q", "row4/key", "bbbH", {"entry 4"}},
    // Hidden rows.
    {"hidden rows are skipped", &kSecondHidden, "Down Down", "row3/key", "bHb", {}},
    {"and skipped backwards", &kSecondHidden, "End Up Up", "row1/key", "Hbb", {}},
    {"a hidden row's mnemonic is not taken", &kSecondHidden, "'l", "none", "bbb", {}},
    {"Down wraps from the last row to the first", &kThree, "Up Down", "row1/key", "Hbb", {}},
    // The pointer in between: the latest input wins.
    {"pointer, then a key: the row left rests", &kThree, "ptr1 Down", "row2/key", "bHb", {}},
    {"a key, then the pointer into another row", &kThree, "Down ptr3", "row3/pointer", "bbH", {}},
    {"the pointer into the keyboard's row takes it over", &kThree, "Down ptr1", "row1/pointer", "Hbb", {}},
    {"a pointer jump keeps both rows highlighted, as ever", &kThree, "ptr1 ptr2", "row2/pointer", "HHb", {}},
    {"a key after a pointer jump rests the hot row only", &kThree, "ptr1 ptr2 Down", "row3/key", "HbH", {}},
    {"the background clears the keyboard's row", &kThree, "Down Down bg", "none", "bbb", {}},
    {"Enter activates the pointer's row", &kThree, "ptr2 Enter", "row2/pointer", "bHb", {"entry 2"}},
    {"the pointer onto a tool button leaves its row highlighted", &kThree, "ptr1 btn1", "R\u00e9duire/pointer", "Hbb",
     {}},
    {"the pointer onto a tool button takes the keyboard's row", &kThree, "Down btn2", "Fermer/pointer", "bbb", {}},
    {"off the buttons nothing is hot", &kThree, "btn1 off", "none", "bbb", {}},
    {"off the buttons leaves the pointer's row", &kThree, "ptr1 off", "row1/pointer", "Hbb", {}},
    {"Tab goes on from the pointer's button", &kThree, "btn1 Tab", "Fermer/key", "bbb", {}},
    {"Enter presses the pointer's button", &kThree, "btn2 Enter", "Fermer/pointer", "bbb", {"Fermer"}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class KeySequences : public ::testing::TestWithParam<Case> {};

TEST_P(KeySequences, HotItemLooksAndActivation) {
  const Case& c = GetParam();
  Driven menu(*c.menu);
  menu.Run(c.steps);
  EXPECT_EQ(menu.Hot(), c.hot);
  EXPECT_EQ(menu.Looks(), c.looks);
  EXPECT_EQ(menu.Activated(), c.activated);
}

INSTANTIATE_TEST_SUITE_P(Menu, KeySequences, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

TEST(KeySequences, ActivatingARowLaunchesItAsAClickDoes) {
  Driven keys(kThree), pointer(kThree);
  keys.Run("Down Down Enter");
  pointer.form.lProg_Click(*pointer.form.lProg[1]);
  ASSERT_EQ(keys.platform.hiddenRuns.size(), 1u);
  EXPECT_EQ(keys.platform.hiddenRuns, pointer.platform.hiddenRuns);
  EXPECT_EQ(keys.platform.written.size(), pointer.platform.written.size());
  EXPECT_EQ(keys.platform.closes, 0);
  keys.Run("End Tab Tab Enter");  // row 3, then Reduire, then Fermer
  EXPECT_EQ(keys.platform.closes, 1);
  keys.Run("S-Tab Enter");
  EXPECT_EQ(keys.platform.minimizes, 1);
  EXPECT_EQ(keys.platform.hiddenRuns.size(), 1u) << "nothing more was launched";
}

TEST(KeySequences, AKeyThatMovesTheHotRowRepaintsTheTwoRowsOnly) {
  Driven menu(kThree);
  menu.driver.Step("focus");
  menu.Run("Down");
  menu.driver.controlRepaints.clear();
  InputOutcome outcome = menu.Step("Up");  // wraps: row 1 to row 3
  EXPECT_EQ(std::set<std::wstring>(menu.driver.controlRepaints.begin(), menu.driver.controlRepaints.end()),
            (std::set<std::wstring>{L"lProg_1", L"lProg_3"}));
  EXPECT_EQ(List(outcome.repaint), (std::vector<MenuItem>{MenuItem::Row(0), MenuItem::Row(2)}));
  EXPECT_EQ(List(outcome.readers), (std::vector<ReaderEvent>{{ReaderEvent::Kind::Focus, 4}})) << "the keyboard moved";

  menu.driver.controlRepaints.clear();
  outcome = menu.Step("End");  // already there
  EXPECT_TRUE(menu.driver.controlRepaints.empty());
  EXPECT_TRUE(outcome.readers.empty());
  EXPECT_TRUE(outcome.repaint.empty());
}

TEST(FocusRectangle, HiddenUntilTheKeyboardIsUsedAndAgainOverTheBackground) {
  Driven menu(kThree);
  EXPECT_TRUE(menu.focus().FocusHidden());
  menu.Run("ptr1");
  EXPECT_FALSE(menu.focus().FocusRectangleItem()) << "the pointer's row shows none";
  menu.Run("Down");
  EXPECT_EQ(menu.focus().FocusRectangleItem(), MenuItem::Row(1));
  menu.Run("Esc");
  EXPECT_FALSE(menu.focus().FocusHidden()) << "cues stay once the keyboard is used";
  EXPECT_FALSE(menu.focus().FocusRectangleItem());
  menu.Run("S-Tab");
  EXPECT_EQ(menu.focus().FocusRectangleItem(), MenuItem::Button(1));
  menu.Run("ptr2");
  EXPECT_FALSE(menu.focus().FocusRectangleItem()) << "the pointer took the hot item";
  menu.Run("Tab bg");
  EXPECT_TRUE(menu.focus().FocusHidden());
  EXPECT_FALSE(menu.focus().FocusRectangleItem());
}

TEST(FocusRectangle, TheFirstKeyRedrawsTheRowItLandsOnAndWindowsMayHideItAgain) {
  Driven menu(kThree);
  menu.Run("ptr2");
  InputOutcome outcome = menu.Step("Down");
  ASSERT_FALSE(outcome.repaint.empty());
  EXPECT_EQ(outcome.repaint.back(), MenuItem::Row(2));
  EXPECT_EQ(outcome.focusCuesHidden, false) << "Windows is told the cues show";
  outcome = menu.driver.Step("hide");  // WM_UPDATEUISTATE, UIS_SET
  EXPECT_EQ(List(outcome.repaint), std::vector<MenuItem>{MenuItem::Row(2)});
  EXPECT_EQ(outcome.focusCuesHidden, std::nullopt) << "nothing is told back";
  EXPECT_FALSE(menu.focus().FocusRectangleItem());
  EXPECT_EQ(menu.focus().KeyboardItem(), MenuItem::Row(2)) << "the row stays hot";
  outcome = menu.driver.Step("hide");
  EXPECT_TRUE(outcome.repaint.empty());
}

// The hot item's own state machine, a part of the input model: the model
// tells it of rows changed by a handler (a menu shown), as here.
TEST(HotItem, ARowHiddenWhileHotIsDropped) {
  Driven menu(kThree);
  MenuFocus focus(menu.form);
  focus.Key(MenuKey::Down);
  focus.Key(MenuKey::Down);
  menu.form.lProg[1]->SetVisible(false);
  const MenuFocus::Outcome outcome = focus.RowsChanged();
  EXPECT_FALSE(focus.Hot());
  EXPECT_TRUE(outcome.keyboardMoved);
  focus.Key(MenuKey::Down);
  EXPECT_EQ(focus.Hot(), MenuItem::Row(0));
}

TEST(HotItem, WithTheToolBarHiddenTabStaysOnTheRows) {
  Driven menu(kThree);
  menu.form.ToolBar1.SetVisible(false);
  menu.Run("Tab Tab Tab Tab");
  EXPECT_EQ(menu.Hot(), "row1/key");
}

struct MnemonicCase {
  const wchar_t* caption;
  wchar_t marked;
  const wchar_t* shown;
  const wchar_t* shortcut;
};

TEST(Mnemonics, OfCaptions) {
  const MnemonicCase cases[] = {
      {L"&Installer", L'I', L"Installer", L"Alt+I"},
      {L"Lire le &guide", L'g', L"Lire le guide", L"Alt+G"},
      {L"Outils && utilitaires", 0, L"Outils & utilitaires", L""},
      {L"&&Site && &web", L'w', L"&Site & web", L"Alt+W"},
      {L"&\u00e9diter", L'\u00e9', L"\u00e9diter", L"Alt+\u00c9"},
      {L"Deux &premi\u00e8res &lettres", L'p', L"Deux premi\u00e8res lettres", L"Alt+P"},
      {L"fin&", 0, L"fin", L""},
      {L"& blanc", L' ', L" blanc", L""},
      {L"", 0, L"", L""},
  };
  for (const MnemonicCase& c : cases) {
    EXPECT_EQ(mnemonic::Of(c.caption), c.marked) << testing::PrintToString(std::wstring(c.caption));
    EXPECT_EQ(mnemonic::Shown(c.caption), c.shown);
    EXPECT_EQ(mnemonic::Shortcut(mnemonic::Of(c.caption)), c.shortcut);
  }
  EXPECT_TRUE(mnemonic::Selects(L'\u00e9', L'\u00c9'));
  EXPECT_TRUE(mnemonic::Selects(L'G', L'g'));
  EXPECT_FALSE(mnemonic::Selects(0, 0));
  EXPECT_FALSE(mnemonic::Selects(L' ', L' ')) << "Space activates, it marks no row";
  EXPECT_FALSE(mnemonic::Selects(L'e', L'\u00e9'));
}

}  // namespace
