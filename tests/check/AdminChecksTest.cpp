// What admins asked the checker for: --strict, skins too small for the
// layout, captions wider than their labels, sections and keys never read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/CheckCommand.h"
#include "check/MenuCheck.h"
#include "check/TextMeasure.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

// `count` entries opening x.exe, which is there.
std::string Entries(int count) {
  std::string text = "NbProgs=" + std::to_string(count) + "\r\n";
  // ".\": a bare name would also be noted as one the PATH could answer.
  for (int n = 1; n <= count; ++n) text += "[Programme_" + std::to_string(n) + "]\r\nAction=.\\x.exe\r\n";
  return text;
}

TEST(AdminChecks, StrictCountsWarningsAsErrors) {
  const struct {
    const char* what;
    std::string ini;
    std::vector<std::wstring> args;
    int status;
  } cases[] = {
      {"clean", "[Application]\r\n" + Entries(1), {L"--strict", kFolder}, 0},
      {"a warning", "[Application]\r\nTitre=Caf\xe9\r\n" + Entries(1), {L"--strict", kFolder}, 1},
      {"a warning, not strict", "[Application]\r\nTitre=Caf\xe9\r\n" + Entries(1), {kFolder}, 0},
      {"an error", "[Application]\r\nNbProgs=0\r\n", {L"--strict", kFolder}, 1},
      {"a usage error", "[Application]\r\n" + Entries(1), {L"--strict"}, 2},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    probe.File(kIni, c.ini);
    probe.File(kFolder + L"x.exe");
    const CheckOutput result = RunCheck(c.args, probe, L'\\');
    EXPECT_EQ(result.status, c.status) << c.what << "\n" << testing::PrintToString(result.out);
    if (std::string(c.what) == "a warning") {
      EXPECT_NE(result.out.find(L"Result: 0 errors, 1 warning: --strict counts the warnings as errors"),
                std::wstring::npos);
      std::vector<std::wstring> json = c.args;
      json.insert(json.begin(), L"--json");
      const CheckOutput document = RunCheck(json, probe, L'\\');
      EXPECT_EQ(document.status, 1);
      EXPECT_NE(document.out.find(L"\"strict\": true,\n  \"ok\": false"), std::wstring::npos) << document.out;
    }
  }
}

// The window takes the skin's size: a part whose text or glyph stands
// outside the picture is lost (an error), one whose label only passes its
// edge loses its background (a warning).
TEST(AdminChecks, SkinThatCannotHoldTheLayout) {
  const struct {
    int width, height, count;
    bool opensMenu;                // entry 1 opens a menu: "Retour" stands in the bar
    std::vector<std::wstring> lost;  // parts named in the error; none: no error
    std::vector<std::wstring> cut;   // parts named in the warning; none: no warning
  } cases[] = {
      {648, 739, 10, false, {}, {}},
      {625, 706, 10, false, {}, {}},  // exactly the title's right edge and the tenth row's bottom
      {624, 739, 3, false, {}, {L"the title (24,200 to 625,229)", L"row 1 (24,288 to 625,310)", L"row 3"}},
      {609, 739, 1, false, {}, {L"the title", L"the tool bar (560,184 to 610,208)"}},
      {648, 500, 5, false, {L"row 4 (24,513 to 625,535)", L"row 5 (24,588 to 625,610)"}, {}},
      {648, 228, 1, false, {L"row 1"}, {L"the title"}},
      // Past ten entries the rows are spaced as for ten: the tenth ends at 706, its text at 701.
      {648, 705, 12, false, {}, {L"row 10 (24,684 to 625,706)"}},
      {648, 701, 12, false, {}, {L"row 10"}},
      {648, 700, 12, false, {L"row 10"}, {}},
      // Only Alt+F4 closes this one.
      {400, 300, 3, false,
       {L"the title", L"row 1", L"row 2", L"row 3", L"\"Fermer\" (585,184 to 610,208)", L"\"R\u00e9duire\"",
        L"without \"Fermer\" only Alt+F4 closes the menu"},
       {}},
      // The glyph of "Fermer" ends at 606: the bar's edge only loses its background.
      {607, 739, 1, false, {}, {L"the tool bar (560,184 to 610,208)"}},
      {605, 739, 1, false, {L"\"Fermer\""}, {L"the title", L"row 1"}},
      // "Retour" (535 to 560) stands in the bar once a row opens a menu.
      {559, 739, 1, true, {L"\"Fermer\"", L"\"R\u00e9duire\""}, {L"the tool bar (535,184 to 610,208)"}},
      {555, 739, 1, true, {L"\"Retour\" (535,184 to 560,208)", L"\"Fermer\""}, {L"the title", L"row 1"}},
      // Without a count the six design rows are shown, the fifth from 528.
      {648, 500, 0, false, {L"row 5 (24,528 to 625,550)", L"row 6"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", " + std::to_string(c.count));
    FakeProbe probe{kFolder};
    std::string ini = "[Application]\r\nSkin=art.bmp\r\n" + Entries(c.count);
    if (c.opensMenu) ini.insert(ini.find("Action="), "Menu=m.ini\r\n");
    probe.File(kIni, ini);
    probe.File(kFolder + L"x.exe");
    probe.File(kFolder + L"m.ini", "[Application]\r\n" + Entries(1));
    probe.File(kFolder + L"art.bmp", Bmp(c.width, c.height));
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    const auto find = [](const std::vector<Finding>& findings) {
      return std::find_if(findings.begin(), findings.end(), [](const Finding& f) { return f.code == "skin-too-small"; });
    };
    const auto error = find(report.errors), warning = find(report.warnings);
    ASSERT_EQ(error == report.errors.end(), c.lost.empty());
    ASSERT_EQ(warning == report.warnings.end(), c.cut.empty());
    for (const std::wstring& part : c.lost)
      EXPECT_NE(error->message.find(part), std::wstring::npos) << testing::PrintToString(error->message);
    for (const std::wstring& part : c.cut)
      EXPECT_NE(warning->message.find(part), std::wstring::npos) << testing::PrintToString(warning->message);
    if (c.count == 5) {
      EXPECT_EQ(error->message.find(L"row 3"), std::wstring::npos) << "row 3 stands inside";
    }
    const bool closeLost = std::any_of(c.lost.begin(), c.lost.end(),
                                       [](const std::wstring& part) { return part.find(L"Fermer") != std::wstring::npos; });
    if (!c.lost.empty()) {
      EXPECT_EQ(error->message.find(L"only Alt+F4 closes the menu") != std::wstring::npos, closeLost);
    }
    EXPECT_TRUE(report.skin->usable) << "the skin still loads";
  }
}

// The text colours against what stands behind them: a pale skin whose rows
// stand on a dark band, so the title and the rows have their own backgrounds.
TEST(AdminChecks, TextColoursThatDoNotRead) {
  const Color pale{240, 230, 200}, dark{40, 30, 20};
  const struct {
    const char* what;
    std::string keys;
    Codes warnings;
  } cases[] = {
      {"readable choices", "CouleurTitre=0,0,0\r\nCouleurLigne=#FFFFFF\r\nCouleurLancee=255,128,128\r\n", {}},
      {"white title on the pale panel", "CouleurTitre=#FFFFFF\r\n", {"colour-contrast"}},
      {"dark rows on the dark band", "CouleurLigne=0,0,0\r\nCouleurSurvol=60,40,30\r\n",
       {"colour-contrast", "colour-contrast"}},
      {"not colours", "CouleurLigne=bleu\r\nCouleurLancee=300,0,0\r\n", {"colour-invalid", "colour-invalid"}},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    probe.File(kIni, "[Application]\r\nSkin=art.bmp\r\n" + c.keys + Entries(2));
    probe.File(kFolder + L"x.exe");
    probe.File(kFolder + L"art.bmp", TwoToneBmp(648, 739, pale, 280, dark));
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    EXPECT_EQ(CodesOf(report.warnings), c.warnings) << c.what;
    ASSERT_EQ(report.colors.size(), 4u);
    EXPECT_EQ(report.colors[0].background, pale) << "behind the title";
    EXPECT_EQ(report.colors[1].background, dark) << "behind the rows";
  }
}

TEST(AdminChecks, TheBuiltInColoursAreReportedOnTheBuiltInPanel) {
  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\n" + Entries(1));
  probe.File(kFolder + L"x.exe");
  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  EXPECT_TRUE(report.warnings.empty()) << "the built-in colours are no choice of the admin's";
  const Color builtIn[] = {colors::White, colors::RowBlue, colors::White, colors::Red};
  ASSERT_EQ(report.colors.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FALSE(report.colors[i].configured);
    EXPECT_EQ(report.colors[i].color, builtIn[i]);
    EXPECT_EQ(report.colors[i].background, colors::Panel);
  }
  EXPECT_NEAR(report.colors[3].contrast, 1.45, 0.01);
}

// Every drawn character is `sizePt` pixels wide.
class FixedMeasure final : public ITextMeasure {
public:
  TextWidth Width(std::wstring_view caption, const LabelFont& font) override {
    return {static_cast<int>(DrawnCaption(caption).size()) * font.sizePt, L"measured with " + font.face};
  }
};

TEST(AdminChecks, CaptionWiderThanItsLabel) {
  const std::string fits(50, 'a');   // 600 pixels at 12 points, 650 at 13
  const std::string wide(51, 'a');   // 612 at 12
  const std::string title(34, 't');  // 612 at 18
  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\nTitre=" + title + "\r\nNbProgs=4\r\n"
                   "[Programme_1]\r\nTitre=" + std::string(25, 'a') + "\r\nAction=.\\x.exe\r\n"
                   "[Programme_2]\r\nTitre=" + fits + "\r\nAction=.\\x.exe\r\n"
                   "[Programme_3]\r\nTitre=" + wide + "\r\nAction=.\\x.exe\r\n"
                   // 52 characters written, 50 drawn: "&&" draws one "&", "&b" underlines the b.
                   "[Programme_4]\r\nTitre=" + std::string(48, 'a') + "&&&b\r\nAction=.\\x.exe\r\n");
  probe.File(kFolder + L"x.exe");
  FixedMeasure measure;
  CheckOptions options;
  options.measure = &measure;
  const MenuReport report = CheckMenu(probe, kIni, kFolder, options);
  EXPECT_EQ(CodesOf(report.warnings), Codes{"caption-too-wide"});
  EXPECT_NE(report.warnings[0].message.find(L"the title"), std::wstring::npos);
  EXPECT_NE(report.warnings[0].message.find(L"612 pixels wide in Trebuchet MS bold 18 points"), std::wstring::npos)
      << testing::PrintToString(report.warnings[0].message);
  ASSERT_EQ(report.entries.size(), 4u);
  EXPECT_TRUE(report.entries[0].warnings.empty());
  ASSERT_EQ(CodesOf(report.entries[1].warnings), Codes{"caption-too-wide"});
  EXPECT_NE(report.entries[1].warnings[0].message.find(L"fits at rest (600 pixels) but is 650 pixels wide under the pointer"),
            std::wstring::npos)
      << testing::PrintToString(report.entries[1].warnings[0].message);
  ASSERT_EQ(CodesOf(report.entries[2].warnings), Codes{"caption-too-wide"});
  EXPECT_NE(report.entries[2].warnings[0].message.find(L"612 pixels wide in Trebuchet MS bold 12 points"),
            std::wstring::npos);
  ASSERT_EQ(CodesOf(report.entries[3].warnings), Codes{"caption-too-wide"});
  EXPECT_NE(report.entries[3].warnings[0].message.find(L"fits at rest (600 pixels)"), std::wstring::npos);
}

TEST(AdminChecks, CaptionWidthsAreEstimatedWhereTheFontCannotBeMeasured) {
  EXPECT_EQ(DrawnCaption(L"Outils && utilitaires"), L"Outils & utilitaires");
  EXPECT_EQ(DrawnCaption(L"&Installer&"), L"Installer");
  EstimatedTextMeasure estimate;
  const LabelFont row{L"Trebuchet MS", true, 12};
  const TextWidth sample = estimate.Width(L"Installer l'application de d\u00e9monstration", row);
  // A bold sans-serif face sets such a line at 280 to 380 pixels.
  EXPECT_GT(sample.pixels, 280);
  EXPECT_LT(sample.pixels, 380);
  EXPECT_NE(sample.how.find(L"estimated"), std::wstring::npos);
  EXPECT_GT(estimate.Width(L"WWW", row).pixels, estimate.Width(L"iii", row).pixels);
  EXPECT_GT(estimate.Width(L"abc", LabelFont{L"Trebuchet MS", true, 18}).pixels, estimate.Width(L"abc", row).pixels);

  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=" + std::string(70, 'o') +
                   "\r\nAction=.\\x.exe\r\n");
  probe.File(kFolder + L"x.exe");
  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  ASSERT_EQ(CodesOf(report.entries[0].warnings), Codes{"caption-too-wide"});
  EXPECT_NE(report.entries[0].warnings[0].message.find(L"(estimated: Trebuchet MS cannot be measured on this system)"),
            std::wstring::npos)
      << testing::PrintToString(report.entries[0].warnings[0].message);
}

TEST(AdminChecks, SectionsAndKeysNeverRead) {
  // CR LF, LF and CR alike end a line.
  FakeProbe probe{kFolder};
  probe.File(kIni,
             "[Application]\r\n"                         // 1
             "NbProgs=1\r\n"                             // 2
             "[Programme_1]\r\n"                         // 3
             "Action=x.exe\n"                            // 4
             "Titre=Un\r"                                // 5
             "ACTION = y.exe\r\n"                        // 6
             "\r\n"                                      // 7
             "[programme_1]\r\n"                         // 8
             "Hint=jamais lu\r\n"                        // 9
             "[Application]\r\n"                         // 10
             "NbProgs=2\r\n");                           // 11
  probe.File(kFolder + L"x.exe");
  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  EXPECT_EQ(CodesOf(report.warnings), (Codes{"duplicate-key", "duplicate-section", "duplicate-section"}));
  auto says = [&](const std::wstring& text) {
    return std::any_of(report.warnings.begin(), report.warnings.end(),
                       [&](const Finding& f) { return f.message.find(text) != std::wstring::npos; });
  };
  EXPECT_TRUE(says(L"key ACTION of [Programme_1] at line 6 is not read: the first, at line 4, counts"));
  EXPECT_TRUE(says(L"section [Programme_1] at line 8 is not read: the first, at line 3, counts"));
  EXPECT_TRUE(says(L"section [Application] at line 10 is not read: the first, at line 1, counts"));
  EXPECT_EQ(report.count, 1) << "the first counts";
  EXPECT_EQ(report.entries[0].command32.target, L"x.exe");
  EXPECT_EQ(report.entries[0].hint, L"");
}

}  // namespace
