// The hot item shared by the pointer and the keyboard: sequences of keys and
// pointer moves, each with the hot item, the rows' looks and what was
// activated afterwards. The steps are applied as the window applies them.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/FakePlatform.h"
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

class Driven {
public:
  explicit Driven(const Menu& menu) {
    const std::wstring ini = L"D:\\menu\\start.ini";
    if (!menu.captions.empty()) {
      platform.existingFiles.insert(ini);
      platform.SetProfile(ini, L"Application", L"NbProgs", std::to_wstring(menu.captions.size()));
      for (std::size_t n = 1; n <= menu.captions.size(); ++n) {
        platform.SetProfile(ini, L"Programme_" + std::to_wstring(n), L"Titre", menu.captions[n - 1]);
        platform.SetProfile(ini, L"Programme_" + std::to_wstring(n), L"Action", L"setup" + std::to_wstring(n) + L".exe");
        platform.existingFiles.insert(L"D:\\menu\\setup" + std::to_wstring(n) + L".exe");
      }
    }
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    for (int row : menu.hidden) form.lProg[row - 1]->SetVisible(false);
    form.ImStartupMouseMove();
  }

  // One step: a key ("Tab", "S-Tab", "Down", "Up", "Home", "End", "Enter",
  // "Space", "Esc"), a typed character ("'x"), the pointer entering row N
  // ("ptr2"), over tool button N ("btn1"), off the buttons ("off") or over
  // the background ("bg").
  void Step(const std::string& step) {
    static const std::map<std::string, MenuKey> kKeys = {
        {"Tab", MenuKey::Tab},   {"S-Tab", MenuKey::ShiftTab}, {"Down", MenuKey::Down},   {"Up", MenuKey::Up},
        {"Home", MenuKey::Home}, {"End", MenuKey::End},        {"Enter", MenuKey::Enter}, {"Space", MenuKey::Space},
        {"Esc", MenuKey::Escape}};
    MenuFocus::Outcome outcome;
    if (const auto key = kKeys.find(step); key != kKeys.end()) {
      outcome = focus.Key(key->second);
    } else if (step[0] == '\'') {
      focus.Mnemonic(static_cast<wchar_t>(step[1]), outcome);
    } else if (step.rfind("ptr", 0) == 0) {
      Label& row = *form.lProg[std::stoi(step.substr(3)) - 1];
      form.lProg_1MouseEnter(row);
      outcome = focus.PointerEnteredRow(row);
    } else if (step.rfind("btn", 0) == 0) {
      outcome = focus.PointerOverButton(std::stoi(step.substr(3)) - 1);
    } else if (step == "off") {
      outcome = focus.PointerOffButtons();
    } else if (step == "bg") {
      form.ImStartupMouseMove();
      outcome = focus.PointerOverBackground();
    } else {
      ADD_FAILURE() << "unknown step " << step;
    }
    Activate(outcome.activate);
  }

  void Run(const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) Step(step);
  }

  // "row2/key", "Fermer/pointer", "none".
  std::string Hot() const { return Name(focus.Hot()) + Cause(); }

  // One letter a visible row: H highlighted, b resting blue, r resting red.
  std::string Looks() const {
    std::string looks;
    for (const auto& row : form.lProg) {
      if (!row->Visible()) continue;
      const FontLook& f = row->Font();
      if (f.bold && f.sizePt == 13 && f.color == colors::White) looks += 'H';
      else if (f.bold && f.sizePt == 12 && f.color == colors::RowBlue) looks += 'b';
      else if (f.bold && f.sizePt == 12 && f.color == colors::Red) looks += 'r';
      else looks += '?';
    }
    return looks;
  }

  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  MenuFocus focus{form};
  std::vector<std::string> activated;

private:
  std::string Name(MenuItem item) const {
    if (item.IsRow()) return "row" + std::to_string(item.index + 1);
    if (item.IsButton()) return item.index == 0 ? "R\u00e9duire" : "Fermer";
    return "none";
  }
  std::string Cause() const {
    switch (focus.Cause()) {
      case HotCause::Keyboard:
        return "/key";
      case HotCause::Pointer:
        return "/pointer";
      default:
        return "";
    }
  }
  // As the window does: a row's click, a tool button's handler.
  void Activate(MenuItem item) {
    if (item.IsRow()) {
      form.lProg_Click(*form.lProg[item.index]);
      activated.push_back("entry " + std::to_string(form.lProg[item.index]->EntryNumber()));
    } else if (item.IsButton()) {
      form.ToolButtonClick(static_cast<std::size_t>(item.index));
      activated.push_back(Name(item));
    }
  }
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
  EXPECT_EQ(menu.activated, c.activated);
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

// Counts the controls the window layer would repaint.
class Repaints final : public IControlObserver {
public:
  void ControlChanged(const Control& control, Change what) override {
    if (what == Change::Font || what == Change::Caption) names.insert(control.Name());
  }
  std::set<std::wstring> names;
};

TEST(KeySequences, AKeyThatMovesTheHotRowRepaintsTheTwoRowsOnly) {
  Driven menu(kThree);
  menu.Run("Down");
  Repaints repaints;
  for (Control* child : menu.form.Children()) child->SetObserver(&repaints);
  MenuFocus::Outcome outcome = menu.focus.Key(MenuKey::Up);  // wraps: row 1 to row 3
  EXPECT_EQ(repaints.names, (std::set<std::wstring>{L"lProg_1", L"lProg_3"}));
  EXPECT_EQ(outcome.redraw[0], MenuItem::Row(0));
  EXPECT_EQ(outcome.redraw[1], MenuItem::Row(2));
  EXPECT_TRUE(outcome.keyboardMoved);

  repaints.names.clear();
  outcome = menu.focus.Key(MenuKey::End);  // already there
  EXPECT_TRUE(repaints.names.empty());
  EXPECT_FALSE(outcome.keyboardMoved);
  EXPECT_FALSE(outcome.redraw[0] || outcome.redraw[1]);
}

TEST(FocusRectangle, HiddenUntilTheKeyboardIsUsedAndAgainOverTheBackground) {
  Driven menu(kThree);
  EXPECT_TRUE(menu.focus.FocusHidden());
  menu.Run("ptr1");
  EXPECT_FALSE(menu.focus.FocusRectangleItem()) << "the pointer's row shows none";
  menu.Run("Down");
  EXPECT_EQ(menu.focus.FocusRectangleItem(), MenuItem::Row(1));
  menu.Run("Esc");
  EXPECT_FALSE(menu.focus.FocusHidden()) << "cues stay once the keyboard is used";
  EXPECT_FALSE(menu.focus.FocusRectangleItem());
  menu.Run("S-Tab");
  EXPECT_EQ(menu.focus.FocusRectangleItem(), MenuItem::Button(1));
  menu.Run("ptr2");
  EXPECT_FALSE(menu.focus.FocusRectangleItem()) << "the pointer took the hot item";
  menu.Run("Tab bg");
  EXPECT_TRUE(menu.focus.FocusHidden());
  EXPECT_FALSE(menu.focus.FocusRectangleItem());
}

TEST(FocusRectangle, TheFirstKeyRedrawsTheRowItLandsOnAndWindowsMayHideItAgain) {
  Driven menu(kThree);
  menu.Run("ptr2");
  MenuFocus::Outcome outcome = menu.focus.Key(MenuKey::Down);
  EXPECT_EQ(outcome.redraw[1], MenuItem::Row(2));
  outcome = menu.focus.SetFocusHidden(true);  // WM_UPDATEUISTATE, UIS_SET
  EXPECT_EQ(outcome.redraw[0], MenuItem::Row(2));
  EXPECT_FALSE(menu.focus.FocusRectangleItem());
  EXPECT_EQ(menu.focus.KeyboardItem(), MenuItem::Row(2)) << "the row stays hot";
  outcome = menu.focus.SetFocusHidden(true);
  EXPECT_FALSE(outcome.redraw[0]);
}

TEST(HotItem, ARowHiddenWhileHotIsDropped) {
  Driven menu(kThree);
  menu.Run("Down Down");
  menu.form.lProg[1]->SetVisible(false);
  const MenuFocus::Outcome outcome = menu.focus.RowsChanged();
  EXPECT_FALSE(menu.focus.Hot());
  EXPECT_TRUE(outcome.keyboardMoved);
  menu.Run("Down");
  EXPECT_EQ(menu.Hot(), "row1/key");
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
