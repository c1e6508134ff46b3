#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "ui/uMain.h"

namespace {

class Rows : public ::testing::Test {
protected:
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};

  std::vector<int> TopsAfterSetup(int count) {
    std::vector<int> tops;
    for (int n = 1; n <= count; ++n) form.SetupRow(n, count, L"c", L"");
    for (int n = 1; n <= std::min(count, kRowCount); ++n) tops.push_back(form.lProg[n - 1]->Bounds().top);
    return tops;
  }
};

TEST_F(Rows, StepsAndTopsFollowTheCount) {
  const std::map<int, std::vector<int>> expected = {
      {1, {288}},
      {2, {288, 408}},
      {3, {288, 378, 468}},
      {4, {288, 368, 448, 528}},
      {5, {288, 363, 438, 513, 588}},
      {6, {288, 360, 432, 504, 576, 648}},
      {7, {288, 355, 422, 489, 556, 623, 690}},
      {8, {288, 345, 402, 459, 516, 573, 630, 687}},
      {9, {288, 338, 388, 438, 488, 538, 588, 638, 688}},
      {10, {288, 332, 376, 420, 464, 508, 552, 596, 640, 684}},
      {11, {288, 354, 420, 486, 552, 618, 684, 750, 816, 882}},
      {12, {288, 353, 418, 483, 548, 613, 678, 743, 808, 873}},
  };
  for (const auto& [count, tops] : expected) {
    TfMain fresh(platform.services, CommandLine(L"launcher.exe"));
    for (int n = 1; n <= count; ++n) fresh.SetupRow(n, count, L"c", L"");
    for (int n = 1; n <= std::min(count, kRowCount); ++n)
      EXPECT_EQ(fresh.lProg[n - 1]->Bounds().top, tops[n - 1]) << "count " << count << " row " << n;
  }
}

TEST_F(Rows, LargeCountsPutRowEightBelowThePanelEdge) {
  // Row 8 for large counts: the step tends to 60.
  const std::pair<int, int> cases[] = {{11, 750}, {14, 743}, {15, 736}, {41, 722}, {42, 715}, {120, 715}, {121, 708}, {2147483647, 708}};
  for (const auto& [count, top] : cases) {
    TfMain fresh(platform.services, CommandLine(L"launcher.exe"));
    fresh.SetupRow(8, count, L"c", L"");
    EXPECT_EQ(fresh.lProg[7]->Bounds().top, top) << "count " << count;
  }
}

TEST_F(Rows, SetupRowFillsTheRowAndKeepsItsGeometry) {
  form.SetupRow(3, 3, L"Installer &Office", L"Suite bureautique");
  const Label& row = *form.lProg[2];
  EXPECT_EQ(row.EntryNumber(), 3);
  EXPECT_EQ(row.Caption(), L"Installer &Office");
  EXPECT_EQ(row.Hint(), L"Suite bureautique");
  EXPECT_TRUE(row.ShowHint());
  EXPECT_TRUE(row.Visible());
  EXPECT_EQ(row.Bounds(), (Rect{24, 468, 601, 22}));

  form.SetupRow(3, 3, L"Installer", L"");
  EXPECT_EQ(row.Hint(), L"");
  EXPECT_FALSE(row.ShowHint()) << "an empty tip turns the tool tip off";
}

TEST_F(Rows, SetupRowMakesAHiddenDesignRowVisible) {
  ASSERT_FALSE(form.lProg[6]->Visible());
  form.SetupRow(7, 7, L"Sept", L"");
  EXPECT_TRUE(form.lProg[6]->Visible());
  EXPECT_EQ(form.lProg[6]->Bounds().top, 690);
}

TEST_F(Rows, RowsBeyondTenDoNotExist) {
  std::vector<std::wstring> before;
  for (auto& row : form.lProg) before.push_back(row->Caption() + L"|" + std::to_wstring(row->Bounds().top));
  form.SetupRow(11, 11, L"Onze", L"tip");
  form.HideRow(11);
  form.HideRow(0);
  for (int i = 0; i < kRowCount; ++i)
    EXPECT_EQ(form.lProg[i]->Caption() + L"|" + std::to_wstring(form.lProg[i]->Bounds().top), before[i]);
  EXPECT_EQ(form.FindRow(L"lProg_11"), nullptr);
  EXPECT_EQ(form.FindRow(L"lProg_0"), nullptr);
}

TEST_F(Rows, HideRowHidesOnly) {
  form.SetupRow(2, 2, L"Deux", L"astuce");
  form.HideRow(2);
  const Label& row = *form.lProg[1];
  EXPECT_FALSE(row.Visible());
  EXPECT_EQ(row.Caption(), L"Deux");
  EXPECT_EQ(row.EntryNumber(), 2);
  EXPECT_EQ(row.Bounds().top, 408);
}

TEST_F(Rows, LookupIsByExactNameAmongLabels) {
  EXPECT_EQ(form.FindRow(L"lProg_1"), form.lProg[0].get());
  EXPECT_EQ(form.FindRow(L"lProg_10"), form.lProg[9].get());
  EXPECT_EQ(form.FindRow(L"lprog_1"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(form.FindRow(L"lProg_01"), nullptr);
  EXPECT_EQ(form.FindRow(L"ImStartup"), nullptr) << "only labels are rows";
  for (int n = -1; n <= 11; ++n) {
    Label* row = form.FindRow(L"lProg_" + std::to_wstring(n));
    EXPECT_NE(row, &form.lTitre);
  }
  EXPECT_EQ(form.FindRow(L"lTitre"), &form.lTitre) << "the title is a label, found only by its own name";
}

TEST_F(Rows, DesignTimeRows) {
  const int tops[] = {288, 348, 408, 468, 528, 588, 640, 653, 669, 688};
  for (int i = 0; i < kRowCount; ++i) {
    const Label& row = *form.lProg[i];
    EXPECT_EQ(row.Bounds(), (Rect{24, tops[i], 601, 22}));
    EXPECT_EQ(row.Visible(), i < 6);
    EXPECT_EQ(row.Caption(), L"programme n\u00b0" + std::to_wstring(i + 1));
    EXPECT_EQ(row.EntryNumber(), 0);
    EXPECT_FALSE(row.ShowHint());
  }
}

TEST_F(Rows, OverflowingMenusArePulledBackOntoThePanel) {
  (void)TopsAfterSetup(12);
  form.FitRowsOnPanel();
  const int tops[] = {288, 332, 376, 420, 464, 508, 552, 596, 640, 684};
  for (int i = 0; i < kRowCount; ++i) EXPECT_EQ(form.lProg[i]->Bounds().top, tops[i]);

  TfMain small(platform.services, CommandLine(L"launcher.exe"));
  for (int n = 1; n <= 3; ++n) small.SetupRow(n, 3, L"c", L"");
  small.FitRowsOnPanel();
  EXPECT_EQ(small.lProg[2]->Bounds().top, 468) << "menus that fit are left alone";
}

}  // namespace
