#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/support/FakePlatform.h"
#include "tests/support/MenuDriver.h"
#include "ui/uMain.h"

namespace {

// Counts the repaints the window layer would be asked for.
class RepaintCounter final : public IControlObserver {
public:
  void ControlChanged(const Control& control, Change what) override {
    if (what == Change::Font || what == Change::Caption) ++repaints[control.Name()];
  }
  int Total() const {
    int total = 0;
    for (const auto& [name, count] : repaints) total += count;
    return total;
  }
  std::map<std::wstring, int> repaints;
};

class PointerFeedback : public ::testing::Test {
public:
  void SetUp() override {
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();  // no configuration: design rows, entry number 0
    for (Control* child : form.Children()) child->SetObserver(&counter);
    form.ImStartupMouseMove();  // settle every row into its resting look
    counter.repaints.clear();
  }

  static bool Highlighted(const Label& row) {
    return row.Font().bold && row.Font().sizePt == 13 && row.Font().color == colors::White;
  }
  static bool Resting(const Label& row, Color color) {
    return row.Font().bold && row.Font().sizePt == 12 && row.Font().color == color;
  }

protected:
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  RepaintCounter counter;
};

// The pointer onto row 2, then onto the background, through the input model
// as the window's moves go: the handlers' looks and the repaints they ask.
TEST(PointerMoves, EnteringARowThenTheBackground) {
  MenuDriver menu(MenuFile{});  // no configuration: the design rows
  Label& row2 = *menu.form.lProg[1];
  menu.Step("move:row2");
  EXPECT_TRUE(PointerFeedback::Highlighted(row2));
  EXPECT_TRUE(PointerFeedback::Resting(*menu.form.lProg[0], colors::RowBlue)) << "other rows are not touched";
  ASSERT_FALSE(menu.controlRepaints.empty());
  EXPECT_EQ(std::set<std::wstring>(menu.controlRepaints.begin(), menu.controlRepaints.end()),
            std::set<std::wstring>{L"lProg_2"});

  menu.controlRepaints.clear();
  menu.Step("move:bg");
  EXPECT_TRUE(PointerFeedback::Resting(row2, colors::RowBlue));
  EXPECT_EQ(std::set<std::wstring>(menu.controlRepaints.begin(), menu.controlRepaints.end()),
            std::set<std::wstring>{L"lProg_2"})
      << "only the row whose look changed is repainted";
}

TEST_F(PointerFeedback, AMoveThatChangesNothingRepaintsNothing) {
  form.ImStartupMouseMove();
  form.ImStartupMouseMove();
  EXPECT_EQ(counter.Total(), 0);
}

TEST_F(PointerFeedback, LaunchedEntriesRestInRed) {
  for (int n = 1; n <= kRowCount; ++n) form.SetupRow(n, kRowCount, L"c", L"");
  const struct {
    std::vector<std::wstring> launched;
    std::set<int> red;
  } cases[] = {
      {{L"2"}, {2}},
      {{L"10"}, {10}},
      {{L"1"}, {1}},  // "1" is no mark for "10"
      {{L"1", L"10"}, {1, 10}},
  };
  for (const auto& c : cases) {
    uMain::LaunchedList = std::make_unique<LaunchedEntries>();
    form.ImStartupMouseMove();  // every row back to dark blue
    counter.repaints.clear();
    for (const std::wstring& entry : c.launched) uMain::LaunchedList->Add(entry);
    form.ImStartupMouseMove();
    for (int n = 1; n <= kRowCount; ++n)
      EXPECT_TRUE(Resting(*form.lProg[n - 1], c.red.count(n) ? colors::Red : colors::RowBlue))
          << "row " << n << ", launched " << ::testing::PrintToString(c.launched);
    EXPECT_EQ(counter.Total(), static_cast<int>(c.red.size())) << "only the rows turning red are repainted";
  }
}

TEST_F(PointerFeedback, DesignRowsShareEntryZeroAndTurnRedTogether) {
  uMain::LaunchedList->Add(L"0");
  form.ImStartupMouseMove();
  for (int i = 0; i < kRowCount; ++i)
    EXPECT_TRUE(Resting(*form.lProg[i], colors::Red)) << "row " << i + 1 << " (hidden rows are treated alike)";
}

TEST_F(PointerFeedback, TheTitleKeepsItsSizeAndColour) {
  uMain::LaunchedList->Add(L"0");
  form.lTitre.SetBold(false);
  form.ImStartupMouseMove();
  EXPECT_TRUE(form.lTitre.Font().bold);
  EXPECT_EQ(form.lTitre.Font().sizePt, 18);
  EXPECT_EQ(form.lTitre.Font().color, colors::White);
}

TEST(PointerMoves, JumpingBetweenRowsLeavesBothHighlighted) {
  MenuDriver menu(MenuFile{});
  menu.Run("move:row1 move:row2");
  EXPECT_TRUE(PointerFeedback::Highlighted(*menu.form.lProg[0]));
  EXPECT_TRUE(PointerFeedback::Highlighted(*menu.form.lProg[1]));
}

TEST(ControlProperties, SettingTheCurrentValueAsksForNothing) {
  struct Recorder final : IControlObserver {
    void ControlChanged(const Control&, Change what) override { changes.push_back(what); }
    std::vector<Change> changes;
  } recorder;
  Label label(L"l", Rect{0, 0, 10, 10}, FontLook{L"Trebuchet MS", true, 12, colors::RowBlue}, L"a", true);
  label.SetObserver(&recorder);
  label.SetBold(true);
  label.SetFontSize(12);
  label.SetFontColor(colors::RowBlue);
  label.SetCaption(L"a");
  label.SetVisible(true);
  label.SetTop(0);
  label.SetHint(L"");
  label.SetShowHint(false);
  EXPECT_TRUE(recorder.changes.empty());
  label.SetFontColor(colors::Red);
  label.SetTop(5);
  EXPECT_EQ(recorder.changes, (std::vector<Change>{Change::Font, Change::Bounds}));
}

}  // namespace
