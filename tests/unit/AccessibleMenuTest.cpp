// What a screen reader is told about a menu: names, descriptions, shortcuts,
// roles, states, order, places on the screen and hit tests.
#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "ui/AccessibleMenu.h"
#include "ui/uMain.h"

namespace {

using accessible::Element;
using accessible::Tree;

class AccessibleMenu : public ::testing::Test {
protected:
  void SetUp() override {
    const std::wstring ini = L"D:\\menu\\start.ini";
    platform.existingFiles.insert(ini);
    platform.SetProfile(ini, L"Application", L"Titre", L"Menu &principal");
    platform.SetProfile(ini, L"Application", L"NbProgs", L"3");
    const wchar_t* captions[] = {L"&Installer && configurer", L"Lire le &guide", L"Site du projet"};
    const wchar_t* hints[] = {L"Installation silencieuse", L"", L"Ouvre le navigateur"};
    for (int n = 1; n <= 3; ++n) {
      const std::wstring section = L"Programme_" + std::to_wstring(n);
      platform.SetProfile(ini, section, L"Titre", captions[n - 1]);
      platform.SetProfile(ini, section, L"Hint", hints[n - 1]);
    }
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
  }

  Tree Describe(int dpi = 96, bool hasKeyboard = true) const {
    return accessible::Describe(form, focus, accessible::Placement{{300, 100}, dpi, hasKeyboard});
  }

  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  MenuFocus focus{form};
};

TEST_F(AccessibleMenu, TheClientAndItsChildrenInScreenOrder) {
  const Tree tree = Describe();
  EXPECT_EQ(tree.client.role, accessible::kRoleClient);
  EXPECT_EQ(tree.client.name, L"Menu principal");
  EXPECT_EQ(tree.client.location, (Rect{300, 100, 648, 739}));

  struct Expected {
    long role;
    const wchar_t* name;
    const wchar_t* description;
    const wchar_t* shortcut;
    const wchar_t* action;
  };
  const Expected expected[] = {
      {accessible::kRoleStaticText, L"Menu principal", L"", L"", L""},
      {accessible::kRolePushButton, L"Installer & configurer", L"Installation silencieuse", L"Alt+I", L"Appuyer"},
      {accessible::kRolePushButton, L"Lire le guide", L"", L"Alt+G", L"Appuyer"},
      {accessible::kRolePushButton, L"Site du projet", L"Ouvre le navigateur", L"", L"Appuyer"},
      {accessible::kRolePushButton, L"R\u00e9duire", L"", L"", L"Appuyer"},
      {accessible::kRolePushButton, L"Fermer", L"", L"", L"Appuyer"},
  };
  ASSERT_EQ(tree.children.size(), std::size(expected)) << "hidden rows 4 to 10 are no children";
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Element& e = tree.children[i];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(e.role, expected[i].role);
    EXPECT_EQ(e.name, expected[i].name);
    EXPECT_EQ(e.description, expected[i].description);
    EXPECT_EQ(e.shortcut, expected[i].shortcut);
    EXPECT_EQ(e.defaultAction, expected[i].action);
  }
  EXPECT_EQ(tree.Find(accessible::kSelf), &tree.client);
  EXPECT_EQ(tree.Find(6), &tree.children[5]);
  EXPECT_EQ(tree.Find(7), nullptr);
  EXPECT_EQ(tree.Find(-1), nullptr);
}

TEST_F(AccessibleMenu, LocationsAreTheDrawnRectanglesOnTheScreen) {
  Tree tree = Describe();
  EXPECT_EQ(tree.children[0].location, (Rect{324, 300, 601, 29}));  // the title at 24,200
  EXPECT_EQ(tree.children[1].location, (Rect{324, 388, 601, 22}));  // rows at 288, 378: three entries, a step of 90
  EXPECT_EQ(tree.children[2].location, (Rect{324, 478, 601, 22}));
  EXPECT_EQ(tree.children[4].location, (Rect{860, 284, 25, 24}));  // the tool bar at 560,184
  EXPECT_EQ(tree.children[5].location, (Rect{885, 284, 25, 24}));
  tree = Describe(144);
  EXPECT_EQ(tree.client.location, (Rect{300, 100, 972, 1109}));
  EXPECT_EQ(tree.children[1].location, (Rect{336, 532, 902, 33}));
  EXPECT_EQ(tree.children[5].location, (Rect{1178, 376, 37, 36}));
}

TEST_F(AccessibleMenu, HitTestsAnswerWhatIsDrawnThere) {
  const Tree tree = Describe();
  EXPECT_EQ(tree.ChildAt(324 + 300, 388 + 11), 2) << "the centre of row 1";
  EXPECT_EQ(tree.ChildAt(324, 478), 3) << "row 2's top-left pixel";
  EXPECT_EQ(tree.ChildAt(324 + 601, 478), accessible::kSelf) << "past its right edge";
  EXPECT_EQ(tree.ChildAt(400, 310), 1) << "the title";
  EXPECT_EQ(tree.ChildAt(870, 302), 5) << "the bar covers the title (y 200 to 207)";
  EXPECT_EQ(tree.ChildAt(895, 290), 6);
  EXPECT_EQ(tree.ChildAt(400, 360), accessible::kSelf) << "the panel between the title and row 1";
  EXPECT_EQ(tree.ChildAt(299, 400), accessible::kNoChild) << "left of the window";
  EXPECT_EQ(tree.ChildAt(400, 100 + 739), accessible::kNoChild) << "below it";
}

TEST_F(AccessibleMenu, StatesFollowTheHotItemAndTheLaunchedEntries) {
  auto states = [&](bool hasKeyboard) {
    std::vector<long> out;
    const Tree tree = Describe(96, hasKeyboard);
    out.push_back(tree.client.state);
    for (const Element& e : tree.children) out.push_back(e.state);
    return out;
  };
  const long f = accessible::kStateFocusable, focused = accessible::kStateFocused;
  const long hot = accessible::kStateHotTracked, traversed = accessible::kStateTraversed;
  const long ro = accessible::kStateReadOnly;
  EXPECT_EQ(states(true), (std::vector<long>{f | focused, ro, f, f, f, f, f}));
  EXPECT_EQ(states(false), (std::vector<long>{f, ro, f, f, f, f, f}));

  focus.Key(MenuKey::Down);
  focus.Key(MenuKey::Down);
  EXPECT_EQ(states(true), (std::vector<long>{f, ro, f, f | focused, f, f, f}));
  EXPECT_EQ(states(false), (std::vector<long>{f, ro, f, f, f, f, f})) << "focused only with the keyboard";

  form.lProg_Click(*form.lProg[0]);
  form.lProg_1MouseEnter(*form.lProg[2]);
  focus.PointerEnteredRow(*form.lProg[2]);
  EXPECT_EQ(states(true), (std::vector<long>{f | focused, ro, f | traversed, f, f | hot, f, f}))
      << "the entry is traversed at once, before any look pass";

  focus.PointerOverButton(1);
  EXPECT_EQ(states(true), (std::vector<long>{f | focused, ro, f | traversed, f, f, f, f | hot}));
  focus.Key(MenuKey::Tab);
  EXPECT_EQ(states(true), (std::vector<long>{f, ro, f | traversed | focused, f, f, f, f}))
      << "Tab after Fermer wraps to row 1";
}

TEST_F(AccessibleMenu, ChildIdsAndNavigation) {
  EXPECT_EQ(accessible::ChildId(focus, MenuItem::Row(0)), 2);
  EXPECT_EQ(accessible::ChildId(focus, MenuItem::Row(2)), 4);
  EXPECT_EQ(accessible::ChildId(focus, MenuItem::Row(3)), accessible::kNoChild) << "hidden";
  EXPECT_EQ(accessible::ChildId(focus, MenuItem::Button(0)), 5);
  EXPECT_EQ(accessible::ChildId(focus, MenuItem{}), accessible::kNoChild);
  form.lProg[1]->SetVisible(false);
  EXPECT_EQ(accessible::ChildId(focus, MenuItem::Row(2)), 3) << "ids follow the shown rows";
  const Tree tree = Describe();
  ASSERT_EQ(tree.children.size(), 5u);
  EXPECT_EQ(tree.children[2].name, L"Site du projet");

  using accessible::Direction;
  EXPECT_EQ(tree.Navigate(accessible::kSelf, Direction::First), 1);
  EXPECT_EQ(tree.Navigate(accessible::kSelf, Direction::Last), 5);
  EXPECT_EQ(tree.Navigate(accessible::kSelf, Direction::Next), accessible::kNoChild);
  EXPECT_EQ(tree.Navigate(1, Direction::Next), 2);
  EXPECT_EQ(tree.Navigate(5, Direction::Next), accessible::kNoChild);
  EXPECT_EQ(tree.Navigate(1, Direction::Previous), accessible::kNoChild);
  EXPECT_EQ(tree.Navigate(3, Direction::Previous), 2);
  EXPECT_EQ(tree.Navigate(3, Direction::First), accessible::kNoChild) << "a simple element has no children";
  EXPECT_EQ(tree.Navigate(9, Direction::Next), accessible::kNoChild);
}

TEST(AccessibleDesignMenu, DesignRowsWithoutAConfiguration) {
  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  form.ImStartup.SetSize(648, 739);
  form.FormCreate();
  const MenuFocus focus{form};
  uMain::LaunchedList->Add(L"0");
  const Tree tree = accessible::Describe(form, focus, accessible::Placement{});
  ASSERT_EQ(tree.children.size(), 1u + 6u + 2u);
  EXPECT_EQ(tree.client.name, L"S\u00e9lectionnez l'action \u00e0 effectuer") << "the design caption";
  EXPECT_EQ(tree.children[1].name, L"programme n\u00b01");
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(tree.children[i].state & accessible::kStateTraversed) << i;
}

}  // namespace
