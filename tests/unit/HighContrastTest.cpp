// Windows' high contrast: the menu's colours from the system's, whatever the
// configuration says, at start-up and at each change of the setting; each
// row keeps its look; screen readers hear what they heard.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/MenuDriver.h"
#include "ui/AccessibleMenu.h"
#include "ui/Palette.h"

namespace {

struct PaletteCase {
  const char* name;
  SystemColors system;
  Palette expected;
};

const PaletteCase kPaletteCases[] = {
    {"black theme",
     {{0, 0, 0}, {255, 255, 255}, {26, 235, 255}, {0, 0, 0}, {63, 242, 63}},
     {{255, 255, 255}, {255, 255, 255}, {0, 0, 0}, {63, 242, 63},
      ContrastLooks{{0, 0, 0}, {26, 235, 255}, {255, 255, 255}, {0, 0, 0}}}},
    {"white theme",
     {{255, 255, 255}, {0, 0, 0}, {55, 0, 110}, {255, 255, 255}, {96, 0, 0}},
     {{0, 0, 0}, {0, 0, 0}, {255, 255, 255}, {96, 0, 0}, ContrastLooks{{255, 255, 255}, {55, 0, 110}, {0, 0, 0}, {255, 255, 255}}}},
    // The window's key colour would be see-through: drawn a shade off.
    {"a theme in the artwork's key colour",
     {{0, 255, 0}, {0, 0, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}},
     {{0, 0, 0}, {0, 0, 0}, {0, 254, 0}, {0, 254, 0}, ContrastLooks{{0, 254, 0}, {0, 254, 0}, {0, 0, 0}, {0, 254, 0}}}},
};

class HighContrastPalettes : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(HighContrastPalettes, FromTheSystemColours) {
  EXPECT_TRUE(HighContrastPalette(GetParam().system) == GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Themes, HighContrastPalettes, ::testing::ValuesIn(kPaletteCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

const SystemColors kTheme{{0, 0, 0}, {255, 255, 0}, {26, 235, 255}, {0, 0, 1}, {63, 242, 63}};
const Palette kThemePalette = HighContrastPalette(kTheme);

// The colours of the title and of each visible row: T title, then per row H
// highlight text, t window text, g grey text, or ? for another colour.
std::string Looks(const TfMain& form, const Palette& p) {
  auto letter = [&](Color c, bool title) {
    if (title) return c == p.title ? 'T' : '?';
    return c == p.hot ? 'H' : c == p.row ? 't' : c == p.launched ? 'g' : '?';
  };
  std::string looks(1, letter(form.lTitre.Font().color, true));
  for (const auto& row : form.lProg)
    if (row->Visible()) looks += letter(row->Font().color, false);
  return looks;
}

// The configuration's colour keys, set for a menu read under high contrast.
void SetColourKeys(FakePlatform& platform) {
  for (const auto& [key, value] : {std::pair{L"CouleurTitre", L"#FFD700"}, {L"CouleurLigne", L"250,240,230"},
                                   {L"CouleurSurvol", L"1,2,3"}, {L"CouleurLancee", L"#00FF7F"}})
    platform.SetProfile(L"D:\\menu\\start.ini", L"Application", key, value);
}

// A menu of `rows` rows whose configuration sets every colour key, started
// while high contrast is on (in `system`'s colours when given).
struct ColouredMenu {
  FakePlatform platform;
  std::unique_ptr<TfMain> started;

  explicit ColouredMenu(const wchar_t* rows, const SystemColors* system = nullptr) {
    ResetModuleState();
    platform.existingFiles = {L"D:\\menu\\start.ini"};
    platform.SetProfile(L"D:\\menu\\start.ini", L"Application", L"NbProgs", rows);
    SetColourKeys(platform);
    platform.highContrast = true;
    if (system) platform.systemColors = *system;
    started = std::make_unique<TfMain>(platform.services, CommandLine(L"launcher.exe"));
    started->ImStartup.SetSize(648, 739);
    started->FormCreate();
  }
  ~ColouredMenu() {
    started->FormClose();
    ResetModuleState();
  }
};

TEST(HighContrast, AtStartUpTheSystemColoursReplaceTheConfiguredOnes) {
  ColouredMenu menu(L"3", &kTheme);
  TfMain& form = *menu.started;
  EXPECT_TRUE(form.Colors() == kThemePalette);
  EXPECT_EQ(Looks(form, kThemePalette), "Tttt");
  form.lProg_1MouseEnter(*form.lProg[1]);
  uMain::LaunchedList->Add(L"3");
  form.RestRow(*form.lProg[2]);
  EXPECT_EQ(Looks(form, kThemePalette), "TtHg");
}

// The setting switched while the menu is open: told through the input
// model, every row keeps its look in the colours chosen now.
TEST(HighContrast, SwitchedWhileOpenEachRowKeepsItsLook) {
  MenuDriver menu(MenuFile{{L"Installer", L"Lire", L"Pilotes"}, {}});
  menu.Run("do:row3 move:bg move:row2");
  const Palette before = menu.form.Colors();
  EXPECT_EQ(Looks(menu.form, before), "TtHg");

  menu.platform.highContrast = true;
  menu.platform.systemColors = kTheme;
  menu.trace.clear();
  menu.Run("looks");
  EXPECT_EQ(menu.trace, std::vector<std::string>{"SystemLooksChanged"});
  EXPECT_TRUE(menu.form.Colors() == kThemePalette);
  EXPECT_EQ(Looks(menu.form, kThemePalette), "TtHg");
  EXPECT_EQ(menu.Hot(), "row2/pointer") << "the hot item stays";

  // Readers hear the launched row as before: traversed, its name its caption.
  const accessible::Tree tree = accessible::Describe(menu.form, menu.input.Focus(), accessible::Placement{});
  const accessible::Element* third = tree.Find(accessible::ChildId(menu.input.Focus(), MenuItem::Row(2)));
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third->state & accessible::kStateTraversed, 0);
  EXPECT_EQ(third->name, L"Pilotes");

  menu.platform.highContrast = false;
  menu.Run("looks");
  EXPECT_TRUE(menu.form.Colors() == before) << "the configuration's colours again";
  EXPECT_EQ(Looks(menu.form, before), "TtHg");
}

TEST(HighContrast, TheConfiguredColoursComeBackWhenItEnds) {
  ColouredMenu menu(L"2");
  TfMain& form = *menu.started;
  EXPECT_TRUE(form.Colors().contrast);
  menu.platform.highContrast = false;
  form.SystemLooksChanged();
  const Palette configured{{255, 215, 0}, {250, 240, 230}, {1, 2, 3}, {0, 255, 127}, std::nullopt};
  EXPECT_TRUE(form.Colors() == configured);
  EXPECT_EQ(form.lTitre.Font().color, configured.title);
  EXPECT_EQ(form.lProg[0]->Font().color, configured.row);
}

// Windows hides focus rectangles until the keyboard is used; under high
// contrast the keyboard's item always shows one.
TEST(HighContrast, TheFocusRectangleAlwaysShows) {
  for (const bool highContrast : {false, true}) {
    MenuDriver menu(MenuFile{{L"Installer", L"Lire"}, {}});
    menu.platform.highContrast = highContrast;
    menu.Run("looks focus key:Down hide");
    EXPECT_EQ(menu.input.FocusRectangle(), highContrast ? MenuItem::Row(0) : MenuItem{}) << highContrast;
    menu.Run("blur");
    EXPECT_FALSE(menu.input.FocusRectangle()) << "not without the keyboard";
  }
}

}  // namespace
