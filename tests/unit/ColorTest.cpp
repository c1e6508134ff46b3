// Text colours a configuration sets: how a value is read, and the menu's
// looks that use them.
#include <gtest/gtest.h>

#include "tests/support/FakePlatform.h"
#include "platform/Color.h"
#include "platform/Contrast.h"
#include "ui/uMain.h"

namespace {

TEST(ReadColor, DecimalTriplesAndHexadecimal) {
  const struct {
    const wchar_t* text;
    std::optional<Color> color;
  } cases[] = {
      {L"255,0,0", Color{255, 0, 0}},
      {L" 3, 62 ,125 ", Color{3, 62, 125}},
      {L"0,0,0", Color{0, 0, 0}},
      {L"#30A6DD", Color{48, 166, 221}},
      {L"#30a6dd", Color{48, 166, 221}},
      {L"  #FFFFFF ", Color{255, 255, 255}},
      // Every hexadecimal digit, in both cases, as the high and as the low digit of a part.
      {L"#ff8000", Color{0xff, 0x80, 0x00}},
      {L"#00ff00", Color{0x00, 0xff, 0x00}},
      {L"#012345", Color{0x01, 0x23, 0x45}},
      {L"#6789ab", Color{0x67, 0x89, 0xab}},
      {L"#cdef10", Color{0xcd, 0xef, 0x10}},
      {L"#325476", Color{0x32, 0x54, 0x76}},
      {L"#98badc", Color{0x98, 0xba, 0xdc}},
      {L"#fedcba", Color{0xfe, 0xdc, 0xba}},
      {L"#ABCDEF", Color{0xab, 0xcd, 0xef}},
      {L"#BADCFE", Color{0xba, 0xdc, 0xfe}},
      // The characters next to each range of digits.
      {L"#/00000", std::nullopt},
      {L"#0:0000", std::nullopt},
      {L"#00@000", std::nullopt},
      {L"#000G00", std::nullopt},
      {L"#0000`0", std::nullopt},
      {L"#00000g", std::nullopt},
      {L"", std::nullopt},
      {L"256,0,0", std::nullopt},
      {L"-1,0,0", std::nullopt},
      {L"1,2", std::nullopt},
      {L"1,2,3,4", std::nullopt},
      {L"1,,3", std::nullopt},
      {L"1.5,2,3", std::nullopt},
      {L"0x10,0,0", std::nullopt},
      {L"0255,0,0", std::nullopt},
      {L"#12345", std::nullopt},
      {L"#1234567", std::nullopt},
      {L"#GG0000", std::nullopt},
      {L"30A6DD", std::nullopt},
      {L"rouge", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadColor(c.text), c.color) << testing::PrintToString(std::wstring(c.text));
}

TEST(ContrastRatio, FromTheRelativeLuminance) {
  EXPECT_NEAR(ContrastRatio(colors::White, Color{0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(colors::Panel, colors::Panel), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(colors::Red, colors::Panel), 1.45, 0.01) << "red on the panel blue";
  EXPECT_NEAR(ContrastRatio(colors::RowBlue, colors::Panel), 3.83, 0.01) << "the resting rows on the panel blue";
  EXPECT_NEAR(ContrastRatio(colors::Panel, colors::Red), ContrastRatio(colors::Red, colors::Panel), 1e-12);
}

class ConfiguredColors : public ::testing::Test {
protected:
  void Create(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> keys) {
    platform.existingFiles = {kIni};
    platform.SetProfile(kIni, L"Application", L"NbProgs", L"2");
    for (const auto& [key, value] : keys) platform.SetProfile(kIni, L"Application", key, value);
    form = std::make_unique<TfMain>(platform.services, CommandLine(L"launcher.exe"));
    form->ImStartup.SetSize(648, 739);
    form->FormCreate();
  }
  const std::wstring kIni = L"D:\\menu\\start.ini";
  FakePlatform platform;
  std::unique_ptr<TfMain> form;
};

TEST_F(ConfiguredColors, EachLookTakesItsColour) {
  Create({{L"CouleurTitre", L"#FFD700"}, {L"CouleurLigne", L"250,240,230"}, {L"CouleurSurvol", L"0,0,0"},
          {L"CouleurLancee", L"#00FF7F"}});
  const Color title{255, 215, 0}, row{250, 240, 230}, hot{0, 0, 0}, launched{0, 255, 127};
  EXPECT_EQ(form->lTitre.Font().color, title);
  for (const auto& r : form->lProg) EXPECT_EQ(r->Font().color, row) << testing::PrintToString(r->Name());

  Label& second = *form->lProg[1];
  form->lProg_1MouseEnter(second);
  EXPECT_EQ(second.Font().color, hot);
  uMain::LaunchedList->Add(L"2");
  form->ImStartupMouseMove();
  EXPECT_EQ(second.Font().color, launched);
  EXPECT_EQ(form->lProg[0]->Font().color, row);
  EXPECT_EQ(form->lTitre.Font().color, title) << "the background pass leaves the title's colour";
}

TEST_F(ConfiguredColors, MissingOrUnreadableKeysKeepTheBuiltInColours) {
  Create({{L"CouleurLigne", L"bleu"}, {L"CouleurSurvol", L"300,0,0"}});
  EXPECT_EQ(form->lTitre.Font().color, colors::White);
  EXPECT_EQ(form->lProg[0]->Font().color, colors::RowBlue);
  form->lProg_1MouseEnter(*form->lProg[0]);
  EXPECT_EQ(form->lProg[0]->Font().color, colors::White);
  uMain::LaunchedList->Add(L"1");
  form->ImStartupMouseMove();
  EXPECT_EQ(form->lProg[0]->Font().color, colors::Red);
}

}  // namespace
