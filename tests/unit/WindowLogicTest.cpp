#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "ui/PointerTracker.h"
#include "ui/WindowLayout.h"
#include "ui/uMain.h"

namespace {

TEST(WindowScale, LengthsFontsAndRectanglesFollowTheDpi) {
  struct Case {
    int value, dpi, scaled;
  };
  const Case cases[] = {{648, 96, 648}, {739, 96, 739}, {648, 120, 810}, {739, 144, 1109},
                        {25, 120, 31},  {24, 120, 30},  {1, 144, 2},     {-3, 144, -5}};
  for (const Case& c : cases) EXPECT_EQ(c.scaled, layout::Scale(c.value, c.dpi)) << c.value << " at " << c.dpi;

  struct FontCase {
    int sizePt, dpi, height;
  };
  const FontCase fonts[] = {{12, 96, -16}, {13, 96, -17}, {18, 96, -24}, {12, 120, -20}, {13, 144, -26}, {8, 96, -11}};
  for (const FontCase& f : fonts) EXPECT_EQ(f.height, layout::FontHeight(f.sizePt, f.dpi)) << f.sizePt << "pt at " << f.dpi;

  EXPECT_EQ((Rect{24, 288, 601, 22}), layout::ScaleRect(Rect{24, 288, 601, 22}, 96));
  EXPECT_EQ((Rect{36, 432, 902, 33}), layout::ScaleRect(Rect{24, 288, 601, 22}, 144));
  // Rounded edges keep neighbours joined: the first rectangle ends where the second begins.
  const Rect a = layout::ScaleRect(Rect{0, 0, 25, 24}, 120), b = layout::ScaleRect(Rect{25, 0, 25, 24}, 120);
  EXPECT_EQ(a.left + a.width, b.left);
}

TEST(WindowScale, CentresInTheWorkArea) {
  EXPECT_EQ((layout::Point{316, 142}), layout::CentredIn(Rect{0, 0, 1280, 1024}, 648, 739));
  EXPECT_EQ((layout::Point{416, 122}), layout::CentredIn(Rect{100, 0, 1280, 984}, 648, 739));
  // Larger than the area (739 rows at 144 dpi on a 1024-row screen): kept at its top.
  EXPECT_EQ((layout::Point{154, 0}), layout::CentredIn(Rect{0, 0, 1280, 1024}, 972, 1109));
  EXPECT_EQ((layout::Point{10, 20}), layout::CentredIn(Rect{10, 20, 800, 600}, 972, 1109));
}

class WindowHitTest : public ::testing::Test {
protected:
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};

  Label* At(int x, int y, int dpi = 96) { return layout::LabelAt(form.Children(), x, y, dpi); }
};

TEST_F(WindowHitTest, FindsTheVisibleLabelUnderThePoint) {
  EXPECT_EQ(&form.lTitre, At(24, 200));
  EXPECT_EQ(&form.lTitre, At(624, 228));
  EXPECT_EQ(nullptr, At(625, 228));  // right edge excluded
  EXPECT_EQ(nullptr, At(300, 229));  // bottom edge excluded
  EXPECT_EQ(form.lProg[0].get(), At(300, 288));
  EXPECT_EQ(form.lProg[1].get(), At(300, 369));
  EXPECT_EQ(nullptr, At(300, 320));  // between two rows: the picture
  EXPECT_EQ(nullptr, At(10, 300));   // left of the rows
  EXPECT_EQ(nullptr, At(300, 645));  // row 7 is hidden at design time
  form.lProg[6]->SetVisible(true);
  EXPECT_EQ(form.lProg[6].get(), At(300, 645));
}

TEST_F(WindowHitTest, ScalesTheLabelsWithTheDpi) {
  EXPECT_EQ(nullptr, At(300, 290, 144));
  EXPECT_EQ(form.lProg[0].get(), At(300, 440, 144));
  EXPECT_EQ(&form.lTitre, At(900, 301, 144));
}

TEST_F(WindowHitTest, ALaterLabelLiesAboveAnEarlierOne) {
  form.lProg[1]->SetTop(288);
  EXPECT_EQ(form.lProg[1].get(), At(300, 290));
}

class PointerTracking : public ::testing::Test {
protected:
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  PointerTracker tracker{form.lTitre};
  Label* row(int n) { return form.lProg[n - 1].get(); }
};

TEST_F(PointerTracking, EntersARowOnceAndReportsTheBackgroundOnEveryMove) {
  struct Step {
    Label* under;
    Label* entered;
    bool background;
  };
  const Step steps[] = {
      {nullptr, nullptr, true},   {nullptr, nullptr, true},  // every move over the picture
      {row(2), row(2), false},    {row(2), nullptr, false},  // still on row 2: no second enter
      {row(3), row(3), false},                               // row to row, no background between
      {&form.lTitre, nullptr, false},                        // the title is a label, not the background
      {row(3), row(3), false},    {nullptr, nullptr, true},  {row(3), row(3), false},
  };
  int i = 0;
  for (const Step& s : steps) {
    const auto outcome = tracker.Moved(s.under);
    EXPECT_EQ(s.entered, outcome.enteredRow) << "step " << i;
    EXPECT_EQ(s.background, outcome.overBackground) << "step " << i;
    ++i;
  }
}

TEST_F(PointerTracking, AClickIsAPressAndAReleaseOnTheSameRow) {
  EXPECT_TRUE(tracker.Pressed(row(1)));
  EXPECT_EQ(row(1), tracker.Released(row(1)));

  EXPECT_TRUE(tracker.Pressed(row(1)));
  EXPECT_EQ(nullptr, tracker.Released(row(2)));

  EXPECT_FALSE(tracker.Pressed(nullptr));
  EXPECT_EQ(nullptr, tracker.Released(row(1)));

  EXPECT_FALSE(tracker.Pressed(&form.lTitre));
  EXPECT_EQ(nullptr, tracker.Released(&form.lTitre));

  EXPECT_TRUE(tracker.Pressed(row(4)));
  tracker.CancelPress();
  EXPECT_EQ(nullptr, tracker.Released(row(4)));
}

TEST_F(PointerTracking, MovesWhileARowHoldsTheButtonAreNotTheBackground) {
  tracker.Moved(row(1));
  tracker.Pressed(row(1));
  EXPECT_FALSE(tracker.Moved(nullptr).overBackground);
  EXPECT_EQ(nullptr, tracker.Released(nullptr));
  EXPECT_TRUE(tracker.Moved(nullptr).overBackground);
}

TEST_F(PointerTracking, DrivesTheRowLooksThroughTheHandlers) {
  const auto entered = tracker.Moved(row(2));
  ASSERT_NE(nullptr, entered.enteredRow);
  form.lProg_1MouseEnter(*entered.enteredRow);
  EXPECT_EQ(13, row(2)->Font().sizePt);
  EXPECT_EQ(colors::White, row(2)->Font().color);
  if (tracker.Moved(nullptr).overBackground) form.ImStartupMouseMove();
  EXPECT_EQ(12, row(2)->Font().sizePt);
  EXPECT_EQ(colors::RowBlue, row(2)->Font().color);
}

}  // namespace
