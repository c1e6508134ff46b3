// The menu's input model: sequences of events, each with everything its
// outcomes ask, in order (the handlers called, what is repainted, the capture,
// the tips, Windows' focus cues, what screen readers hear, the cursor), the
// rows' looks and what was launched.
#include <gtest/gtest.h>

#include "tests/support/MenuDriver.h"

namespace {

using Files = std::map<std::wstring, MenuFile>;

// Row 1 has a tip, row 3 opens a menu of two rows.
const Files kMenus{
    {L"start.ini",
     {{L"&Installer", L"&Lire le guide", L"&Pilotes"},
      {{1, {{L"Hint", L"Installation silencieuse"}}}, {3, {{L"Menu", L"pilotes.ini"}}}}}},
    {L"pilotes.ini", {{L"Carte &r\u00e9seau", L"Imprimante"}, {}}},
};
const Files kDesign{{L"start.ini", {}}};
// Row 1 asks which Windows it runs on (its 64-bit command); row 2 opens a
// menu that is not there.
const Files kFaults{
    {L"start.ini", {{L"Choisi", L"Absent"}, {{1, {{L"Action64", L"setup64.exe"}}}, {2, {{L"Menu", L"absent.ini"}}}}}},
};

struct Case {
  const char* name;
  const Files* files;
  const char* setup;  // steps whose outcomes are not looked at
  const char* steps;
  std::vector<std::string> trace;
  const char* looks = nullptr;  // the visible rows afterwards, when it matters
  std::vector<std::string> activated = {};
};

const Case kCases[] = {
    // The pointer over the rows and the background.
    {"entering a row calls its handler then repaints it", &kMenus, "", "move:row2",
     {"lProg_1MouseEnter(row2)", "repaint row2"}, "bHb"},
    {"the background after a row", &kMenus, "move:row2", "move:bg", {"ImStartupMouseMove", "repaint row2"}, "bbb"},
    {"the background with nothing hot: the handler alone", &kMenus, "move:bg", "move:bg", {"ImStartupMouseMove"}, "bbb"},
    {"the title is no background", &kMenus, "move:row2", "move:title", {}, "bHb"},
    {"a pointer that jumps from row to row leaves both highlighted", &kMenus, "", "move:row2 move:row3",
     {"lProg_1MouseEnter(row2)", "repaint row2", "lProg_1MouseEnter(row3)", "repaint row2", "repaint row3"}, "bHH"},
    {"moving onto the tool bar leaves the row highlighted", &kMenus, "move:row2", "move:Fermer",
     {"repaint row2", "repaint Fermer", "track leave", "tip arm"}, "bHb"},
    {"moving off the window from the bar leaves the row highlighted", &kMenus, "move:row2 move:Fermer", "leave",
     {"repaint Fermer"}, "bHb"},
    {"from the bar onto the background the row rests", &kMenus, "move:row2 move:Fermer", "move:bg",
     {"repaint Fermer", "tip disarm", "ImStartupMouseMove"}, "bbb"},
    {"a launched row rests in red at the next background move", &kMenus, "move:row2 down:row2 up:row2", "move:bg",
     {"ImStartupMouseMove", "repaint row2"}, "brb"},
    {"a move that is no move keeps the keyboard's row", &kMenus, "move:row2 focus key:Down", "move:row2", {}, "bbH"},
    {"the cursor is a hand over the rows only", &kMenus, "", "cursor:row1 cursor:bg cursor:title cursor:Fermer",
     {"cursor hand", "cursor arrow", "cursor arrow", "cursor arrow"}},

    // Clicks on rows.
    {"a click: the capture, released before the handler, then the mark readers hear", &kMenus, "move:row2",
     "down:row2 up:row2", {"capture", "release", "lProg_Click(row2)", "state 3"}, "bHb", {"entry 2"}},
    {"a press released elsewhere clicks nothing", &kMenus, "", "down:row2 up:bg", {"capture", "release"}},
    {"a press dragged onto another row clicks neither", &kMenus, "", "down:row2 move:row3 up:row3",
     {"capture", "lProg_1MouseEnter(row3)", "repaint row3", "release"}},
    {"while a row is held the bar and the background do not react", &kMenus, "",
     "down:row2 move:Fermer move:bg up:bg", {"capture", "release"}},
    {"a double click launches once", &kMenus, "", "down:row2 up:row2 dbl:row2 up:row2",
     {"capture", "release", "lProg_Click(row2)", "state 3", "release"}, nullptr, {"entry 2"}},
    {"the capture lost during a press: no click", &kMenus, "", "down:row2 lost up:row2", {"capture", "release"}},

    // The tool buttons.
    {"a tool button's press and release: drawn pressed, released, then its handler", &kMenus, "",
     "down:Reduire up:Reduire",
     {"repaint Reduire", "capture", "repaint Reduire", "release", "ToolButtonClick(Reduire)"}, nullptr,
     {"Reduire"}},
    {"a press released off the button presses nothing", &kMenus, "", "down:Fermer move:bg up:bg",
     {"repaint Fermer", "capture", "repaint Fermer", "repaint Fermer", "release"}},
    {"dragged off and back onto the button, it presses", &kMenus, "", "down:Fermer move:bg move:Fermer up:Fermer",
     {"repaint Fermer", "capture", "repaint Fermer", "repaint Fermer", "repaint Fermer", "release",
      "ToolButtonClick(Fermer)"},
     nullptr, {"Fermer"}},
    {"a double click on a tool button presses it twice", &kMenus, "", "down:Reduire up:Reduire dbl:Reduire up:Reduire",
     {"repaint Reduire", "capture", "repaint Reduire", "release", "ToolButtonClick(Reduire)", "repaint Reduire",
      "capture", "repaint Reduire", "release", "ToolButtonClick(Reduire)"},
     nullptr, {"Reduire", "Reduire"}},
    {"the capture lost during a button's press: nothing pressed", &kMenus, "", "down:Fermer lost up:Fermer",
     {"repaint Fermer", "capture", "repaint Fermer", "release"}},

    // The keys.
    {"the first key shows the focus cues and readers hear the focus", &kMenus, "focus", "key:Down",
     {"repaint row1", "cues shown", "focus 2"}, "Hbb"},
    {"without the keyboard focus readers hear nothing", &kMenus, "", "key:Down", {"repaint row1", "cues shown"}, "Hbb"},
    {"a mnemonic: the focus moves, then the click", &kMenus, "focus", "char:l",
     {"repaint row2", "cues shown", "focus 3", "lProg_Click(row2)", "state 3"}, "bHb", {"entry 2"}},
    {"keys and letters that are Windows' go on to it", &kMenus, "", "char:A-z char:z key:A-F4 key:Left",
     {"to Windows", "to Windows", "to Windows"}},
    {"going back with no menu to go back to does nothing", &kMenus, "", "key:A-Left key:Back", {}},
    {"Windows hides and shows the focus cues: the keyboard's row is redrawn, nothing told back", &kMenus,
     "focus key:Down", "hide show", {"repaint row1", "repaint row1"}},
    {"the keyboard focus lost and found: its row redrawn, readers hear it again", &kMenus, "focus key:Down",
     "blur focus", {"repaint row1", "repaint row1", "focus 2"}},

    // Menus opened from rows.
    {"a menu opened by the pointer: readers hear its order and names, no row is hot", &kMenus, "move:row3",
     "down:row3 up:row3",
     {"capture", "release", "lProg_Click(row3)", "repaint row3", "reorder 0", "name 0", "name 2", "name 3"}, "bb",
     {"entry 3"}},
    {"a menu opened by the keyboard: its first row is the keyboard's", &kMenus, "focus key:End", "key:Enter",
     {"lProg_Click(row3)", "repaint row3", "repaint row1", "focus 0", "reorder 0", "name 0", "name 2", "name 3",
      "focus 2"},
     "Hb", {"entry 3"}},
    {"Backspace goes back and lands on the row that opened the menu", &kMenus, "focus key:End key:Enter", "key:Back",
     {"ToolButtonClick(Retour)", "repaint row1", "repaint row3", "reorder 0", "name 0", "name 2", "name 3", "name 4",
      "focus 4"},
     "bbH", {"Retour"}},
    {"a missing menu file changes nothing", &kFaults, "", "do:row2", {"lProg_Click(row2)"}, "bb", {"entry 2"}},

    // A screen reader's default action, the timers.
    {"the default action launches as a click does, and marks once", &kMenus, "", "do:row1 do:row1",
     {"lProg_Click(row1)", "state 2", "lProg_Click(row1)"}, nullptr, {"entry 1", "entry 1"}},
    {"the design rows: one launch marks all six for readers", &kDesign, "", "do:row2",
     {"lProg_Click(row2)", "state 2", "state 3", "state 4", "state 5", "state 6", "state 7"}, nullptr, {"entry 0"}},
    {"a failure raised by the launch is shown and marks nothing", &kFaults, "", "do:row1",
     {"lProg_Click(row1)", "failure shown"}, "bb", {"entry 1"}},
    {"the unattended launch's timer", &kMenus, "", "run", {"tmrRunProgramTimer"}},

    // The tips: comctl32 and the tip control are made when the first tip is due.
    {"a row with a tip arms the tip's timer, which shows it", &kMenus, "", "move:row1 tick",
     {"tip arm", "lProg_1MouseEnter(row1)", "repaint row1", "tip show row1"}, "Hbb"},
    {"a row without a tip arms nothing", &kMenus, "", "move:row2 tick", {"lProg_1MouseEnter(row2)", "repaint row2"}},
    {"the pointer gone when it is due: no tip, armed again at the next move", &kMenus, "move:row1",
     "tick:out move:row1 tick", {"tip arm", "tip show row1"}},
    {"onto the background the delay stops", &kMenus, "move:row1", "move:bg tick",
     {"tip disarm", "ImStartupMouseMove", "repaint row1"}},
    {"another item with a tip starts the delay again", &kMenus, "move:row1", "move:Fermer move:Reduire",
     {"repaint row1", "repaint Fermer", "track leave", "tip arm", "repaint Fermer", "repaint Reduire", "tip arm"}},
    {"once made, the tips are the tip control's", &kMenus, "move:row1 tick", "move:bg move:Fermer tick",
     {"ImStartupMouseMove", "repaint row1", "repaint Fermer", "track leave"}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class InputSequences : public ::testing::TestWithParam<Case> {};

TEST_P(InputSequences, OutcomesInOrder) {
  const Case& c = GetParam();
  MenuDriver menu(*c.files);
  if (c.files == &kFaults) menu.platform.wow64 = Wow64Answer::CallFailed;
  menu.Run(c.setup);
  menu.trace.clear();
  menu.activated.clear();
  menu.Run(c.steps);
  EXPECT_EQ(menu.trace, c.trace);
  if (c.looks) {
    EXPECT_EQ(menu.Looks(), c.looks);
  }
  EXPECT_EQ(menu.activated, c.activated);
}

INSTANTIATE_TEST_SUITE_P(Menu, InputSequences, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

// What the steps above launch and close, through the platform.
TEST(InputEffects, ToolButtonsMinimiseAndCloseOnTheirReleaseOnly) {
  MenuDriver menu(kMenus);
  menu.Run("down:Reduire up:Reduire down:Fermer move:bg up:bg");
  EXPECT_EQ(menu.platform.minimizes, 1);
  EXPECT_EQ(menu.platform.closes, 0);
  menu.Run("down:Fermer lost up:Fermer");
  EXPECT_EQ(menu.platform.closes, 0);
  menu.Run("down:Fermer up:Fermer");
  EXPECT_EQ(menu.platform.closes, 1);
}

TEST(InputEffects, ADoubleClickOnARowStartsOneScript) {
  MenuDriver menu(kMenus);
  menu.Run("down:row2 up:row2 dbl:row2 up:row2");
  ASSERT_EQ(menu.platform.hiddenRuns.size(), 1u);
  EXPECT_EQ(menu.platform.written.size(), 1u);
}

TEST(InputEffects, TheHotAndPressedButtonAsDrawn) {
  MenuDriver menu(kMenus);
  menu.Run("move:Fermer");
  EXPECT_EQ(menu.input.Hot(), MenuItem::Button(1));
  EXPECT_EQ(menu.input.PressedButton(), -1);
  menu.Run("down:Fermer");
  EXPECT_EQ(menu.input.PressedButton(), 1);
  menu.Run("move:bg");
  EXPECT_EQ(menu.input.PressedButton(), -1) << "held, but the pointer is off it";
  menu.Run("move:Fermer");
  EXPECT_EQ(menu.input.PressedButton(), 1);
  menu.Run("lost");
  EXPECT_EQ(menu.input.PressedButton(), -1);
}

TEST(InputEffects, TheFocusRectangleShowsOnlyWhileTheWindowHasTheKeyboard) {
  MenuDriver menu(kMenus);
  menu.Run("key:Down");
  EXPECT_FALSE(menu.input.FocusRectangle());
  menu.Run("focus");
  EXPECT_EQ(menu.input.FocusRectangle(), MenuItem::Row(0));
  menu.Run("hide");
  EXPECT_FALSE(menu.input.FocusRectangle());
}

// Alt and the arrow that points back goes back, as in a browser: left, or
// right when the menu reads right to left. The plain arrows move nothing and
// go on to Windows; Backspace goes back either way.
TEST(InputKeys, GoingBackByTheArrowIsMirroredRightToLeft) {
  struct BackKey {
    bool rightToLeft;
    const char* step;
    bool goesBack;
  };
  const BackKey cases[] = {
      {false, "key:A-Left", true}, {false, "key:A-Right", false}, {true, "key:A-Right", true},
      {true, "key:A-Left", false}, {true, "key:Back", true},      {false, "key:Back", true},
      {true, "key:Left", false},   {true, "key:Right", false},    {false, "key:Right", false},
  };
  for (const BackKey& c : cases) {
    MenuDriver menu(kMenus);
    menu.form.SetRightToLeft(c.rightToLeft);
    menu.Run("focus key:End key:Enter");  // the menu of row 3: "Retour" is there
    menu.activated.clear();
    menu.trace.clear();
    menu.Run(c.step);
    const std::string order = c.rightToLeft ? "right to left, " : "left to right, ";
    EXPECT_EQ(menu.activated, c.goesBack ? std::vector<std::string>{"Retour"} : std::vector<std::string>{})
        << order << c.step;
    if (!c.goesBack) {
      EXPECT_EQ(menu.trace, std::vector<std::string>{"to Windows"}) << order << c.step;
    }
  }
}

}  // namespace
