// The slips admins make that the checker must name with their real cause:
// a command naming the medium's own drive, a file Notepad saved in another
// encoding or under another name, a sub-menu checked as it will run, skins
// drawn anti-aliased or too small, colours judged on the wrong background,
// and the report's own wording.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CheckFixtures.h"
#include "FakeProbe.h"
#include "check/CheckCommand.h"
#include "check/DriveLetterCheck.h"
#include "check/LimeFringe.h"
#include "check/MenuCheck.h"
#include "check/ReportText.h"
#include "check/Utf8.h"
#include "menu/MenuKeys.h"

namespace {

using Json = nlohmann::ordered_json;

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

// UTF-8 with a byte-order mark, as the README asks files to be saved.
std::string Bytes(const std::wstring& text) { return "\xef\xbb\xbf" + ToUtf8(text); }

// `count` entries opening x.exe, which is there.
std::string Entries(int count) {
  std::string text = "NbProgs=";
  text.append(std::to_string(count)).append("\r\n");
  for (int n = 1; n <= count; ++n) text.append("[Programme_").append(std::to_string(n)).append("]\r\nAction=x.exe\r\n");
  return text;
}

const Finding* FindingOf(const std::vector<Finding>& findings, const std::string& code) {
  const auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) { return f.code == code; });
  return it == findings.end() ? nullptr : &*it;
}

bool Says(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// --- the medium's own drive letter -------------------------------------------

// The medium, staged in /srv/cd on a Linux machine, is drive D: of the one
// that runs it (--root D=/srv/cd). Each command names D: and works today;
// the warning says what a click shows from E:, and gives the command written
// relative to the launcher folder, which works from any letter.
TEST(Slips, ACommandNamingTheMediumsOwnDriveWorksOnlyOnThatLetter) {
  const struct {
    const char* what;
    std::wstring folder;  // the launcher folder under /srv/cd
    std::wstring action;
    std::wstring fromE;      // the message a click shows from E:
    std::wstring rewritten;  // the command the warning proposes
    int status = 0;
  } cases[] = {
      {"quoted, with a blank", L"", L"\"D:\\Outils r\u00e9seau\\setup.exe\" /S",
       L"Le fichier [E:\\D:\\Outils r\u00e9seau\\setup.exe] n'existe pas.", L"\"Outils r\u00e9seau\\setup.exe\" /S"},
      {"unquoted", L"", L"D:\\outils\\setup.exe /S", L"Le fichier [E:\\D:\\outils\\setup.exe] n'existe pas.",
       L"outils\\setup.exe /S"},
      {"beside the launcher folder", L"menu/", L"D:\\outils\\setup.exe /S",
       L"Le fichier [E:\\menu\\D:\\outils\\setup.exe] n'existe pas.", L"..\\outils\\setup.exe /S"},
      {"two switches, quoted", L"", L"\"D:\\outils\\setup.exe\" /S /norestart",
       L"Le fichier [E:\\D:\\outils\\setup.exe] n'existe pas.", L"\"outils\\setup.exe\" /S /norestart"},
      // The shell gets "d:\OUTILS\setup.exe /S" today (an error of its own); the proposal quotes the path.
      {"two switches, unquoted", L"", L"d:\\OUTILS\\setup.exe /S /norestart",
       L"Le fichier [E:\\d:\\OUTILS\\setup.exe] n'existe pas.", L"\"OUTILS\\setup.exe\" /S /norestart", 1},
      {"quoted alone", L"", L"\"\"D:\\Outils r\u00e9seau\\setup.exe\"\"",
       L"Le fichier [E:\\D:\\Outils r\u00e9seau\\setup.exe] n'existe pas.", L"\"\"Outils r\u00e9seau\\setup.exe\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring staged = L"/srv/cd/" + c.folder;
    FakeProbe probe{staged};
    probe.Folder(L"/srv/cd/");
    probe.File(L"/srv/cd/outils/setup.exe");
    probe.File(L"/srv/cd/Outils r\u00e9seau/setup.exe");
    probe.File(staged + L"start.ini", Bytes(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=" + c.action + L"\r\n"));
    const CheckOutput result = RunCheck({L"--root", L"D=/srv/cd", staged}, probe, L'/');
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.out);
    const std::wstring warning = L"warning [drive-letter]: Action: ";
    ASSERT_TRUE(Says(result.out, warning)) << ToUtf8(result.out);
    EXPECT_TRUE(Says(result.out, L"the medium's own, so it works only while the medium gets that letter: from E: a "
                                 L"click shows \"" + c.fromE + L"\"")) << ToUtf8(result.out);
    const std::wstring proposal = L"write it relative to the launcher folder: Action=" + c.rewritten + L"\n";
    ASSERT_TRUE(Says(result.out, proposal)) << ToUtf8(result.out);

    // The proposal, from E: this time: found, nothing to say.
    probe.File(staged + L"start.ini",
               Bytes(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=" + c.rewritten + L"\r\n"));
    const CheckOutput fromE = RunCheck({L"--strict", L"--root", L"E=/srv/cd", staged}, probe, L'/');
    EXPECT_EQ(fromE.status, 0) << ToUtf8(fromE.out);
  }
}

TEST(Slips, OtherDrivesAndRelativePathsAreNoDriveLetterSlip) {
  CheckOptions fromD;  // launcher-check on Windows, the medium in D:
  fromD.drivePaths = true;
  const struct {
    const char* what;
    std::wstring folder, action;
    const CheckOptions& options;
    bool warned;
  } cases[] = {
      {"the medium's drive, on Windows", L"D:\\menu\\", L"D:\\menu\\x.exe", fromD, true},
      {"Action64 on the medium's drive", L"D:\\menu\\", L"", fromD, true},
      {"relative", L"D:\\menu\\", L"x.exe", fromD, false},
      {"another drive", L"D:\\menu\\", L"F:\\x.exe", fromD, false},
      {"a web address", L"D:\\menu\\", L"http://D:/x.exe", fromD, false},
      // The system drive keeps its letter: a menu on it may name it.
      {"the system drive", L"C:\\menu\\", L"C:\\menu\\x.exe", fromD, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{c.folder};
    probe.File(c.folder + L"x.exe");
    probe.File(L"F:\\x.exe");
    const std::wstring action64 = c.action.empty() ? L"Action64=D:\\menu\\x.exe\r\n" : L"";
    probe.File(c.folder + L"start.ini", Bytes(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=" +
                                              (c.action.empty() ? L"x.exe" : c.action) + L"\r\n" + action64));
    const MenuReport report = CheckMenu(probe, c.folder + L"start.ini", c.folder, c.options);
    ASSERT_EQ(report.entries.size(), 1u);
    const Finding* drive = FindingOf(report.entries[0].warnings, "drive-letter");
    EXPECT_EQ(drive != nullptr, c.warned);
    if (drive && c.action.empty()) {
      EXPECT_TRUE(Says(drive->message, L"Action64: \"D:\\menu\\x.exe\"")) << ToUtf8(drive->message);
      EXPECT_TRUE(Says(drive->message, L"Action64=x.exe")) << ToUtf8(drive->message);
    }
  }
  // On Linux without --root the medium has no letter yet: nothing is said.
  FakeProbe probe{L"/srv/cd/"};
  probe.File(L"/srv/cd/start.ini", "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=D:\\x.exe\r\n");
  const MenuReport report = CheckMenu(probe, L"/srv/cd/start.ini", L"/srv/cd/");
  EXPECT_FALSE(FindingOf(report.entries[0].warnings, "drive-letter"));
}

TEST(Slips, RelativeToTheLauncherFolder) {
  const struct {
    std::wstring folder, path, relative;
  } cases[] = {
      {L"D:\\", L"D:\\setup.exe", L"setup.exe"},
      {L"D:\\menu\\", L"D:\\menu\\outils\\x.exe", L"outils\\x.exe"},
      {L"D:\\menu\\", L"d:\\MENU\\x.exe", L"x.exe"},
      {L"D:\\menu\\", L"D:\\outils\\x.exe", L"..\\outils\\x.exe"},
      {L"D:\\a\\b\\", L"D:\\a\\c\\x.exe", L"..\\c\\x.exe"},
      {L"D:\\a\\b\\", L"D:/x.exe", L"..\\..\\x.exe"},
      {L"D:\\x\\", L"D:\\x", L"..\\x"},  // a file named as the folder: its name is kept
  };
  for (const auto& c : cases) EXPECT_EQ(RelativeTo(c.folder, c.path), c.relative) << ToUtf8(c.path);
}

// --- encodings -----------------------------------------------------------------

std::string Utf16(const std::wstring& text, bool bigEndian, bool mark) {
  std::string bytes = mark ? (bigEndian ? "\xfe\xff" : "\xff\xfe") : "";
  for (const wchar_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xff);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(Slips, EncodingsTheLauncherReadsOtherwiseThanMeant) {
  const std::wstring menu = L"[Application]\r\nTitre=R\u00e9seau\r\nNbProgs=1\r\n[Programme_1]\r\nAction=x.exe\r\n";
  const struct {
    const char* what;
    std::string bytes;
    Codes errors, warnings;
    std::vector<std::wstring> says;  // in the finding
    std::wstring encoding;           // the report's Encoding line
  } cases[] = {
      {"UTF-16 without mark", Utf16(menu, false, false), {"encoding"}, {},
       {L"UTF-16 without a byte-order mark", L"save it as UTF-8"}, L"UTF-16 without byte-order mark: NOT READ"},
      {"UTF-16 big-endian without mark", Utf16(menu, true, false), {"encoding"}, {}, {L"the launcher sees no key"},
       L"UTF-16 without byte-order mark: NOT READ"},
      {"UTF-16 with mark", Utf16(menu, false, true), {}, {}, {}, L"UTF-16 with byte-order mark"},
      {"UTF-8 but line 3 in Windows-1252",
       "[Application]\r\nTitre=R\xc3\xa9seau\r\nHint=Pr\xe9sentation\r\nNbProgs=1\r\n[Programme_1]\r\nAction=x.exe\r\n",
       {}, {"encoding-guessed"},
       {L"line 3 is not UTF-8 but Windows-1252 (line 3: \"Hint=Pr\u00e9sentation\")", L"retype the accents of that line"},
       L"ANSI code page (Windows-1252 assumed)"},
      {"UTF-8 but two lines in Windows-1252",
       "[Application]\nTitre=\xe9t\xe9\nHint=R\xc3\xa9seau\rNbProgs=1\r\n[Programme_1]\r\nTitre=\xe0 lire\r\nAction=x.exe\r\n",
       {}, {"encoding-guessed"}, {L"lines 2 and 6 are not UTF-8", L"(line 2: \"Titre=\u00e9t\u00e9\")"},
       L"ANSI code page (Windows-1252 assumed)"},
      {"Windows-1252 throughout", "[Application]\r\nTitre=R\xe9seau\r\nNbProgs=1\r\n[Programme_1]\r\nAction=x.exe\r\n", {},
       {"encoding-guessed"}, {L"read as Windows-1252"}, L"ANSI code page (Windows-1252 assumed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{kFolder};
    probe.File(kIni, c.bytes);
    probe.File(kFolder + L"x.exe");
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    EXPECT_EQ(CodesOf(report.errors), c.errors);
    EXPECT_EQ(CodesOf(report.warnings), c.warnings);
    const std::vector<Finding>& findings = c.errors.empty() ? report.warnings : report.errors;
    for (const std::wstring& part : c.says) {
      ASSERT_FALSE(findings.empty());
      EXPECT_TRUE(Says(findings[0].message, part)) << ToUtf8(findings[0].message);
    }
    EXPECT_TRUE(Says(ReportText(report), L"Encoding:           " + c.encoding)) << ToUtf8(ReportText(report));
    if (!c.errors.empty()) {
      // Nothing of it is read: no entry, the default title, and no "NbProgs is missing".
      EXPECT_TRUE(report.entries.empty());
      EXPECT_EQ(report.title, menu::kDefaultTitle);
      EXPECT_EQ(Json::parse(ToUtf8(RunCheck({L"--json", kIni}, probe, L'\\').out))["encoding"], "utf-16-no-bom");
    } else {
      EXPECT_EQ(report.entries.size(), 1u);
    }
  }
}

// --- the configuration file's name -------------------------------------------

TEST(Slips, AConfigurationNotepadSavedAsTxtIsNamed) {
  const struct {
    std::vector<std::wstring> args;
    std::wstring there;  // the file beside the launcher
    std::wstring says;   // empty: no .txt is named
  } cases[] = {
      {{kFolder}, L"start.ini.txt", L"but \"start.ini.txt\" is there beside it"},
      {{kFolder + L"autre.ini"}, L"autre.ini.txt", L"rename it to \"autre.ini\""},
      {{kFolder}, L"start.txt", L""},
      {{kFolder}, L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.there));
    FakeProbe probe{kFolder};
    if (!c.there.empty()) probe.File(kFolder + c.there, "[Application]\r\nNbProgs=0\r\n");
    const CheckOutput result = RunCheck(c.args, probe, L'\\');
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Says(result.out, L"error [file-missing]: the configuration file does not exist")) << ToUtf8(result.out);
    EXPECT_EQ(Says(result.out, L".txt"), !c.says.empty()) << ToUtf8(result.out);
    if (!c.says.empty()) {
      EXPECT_TRUE(Says(result.out, c.says)) << ToUtf8(result.out);
    }
  }
}

// A sub-menu as "launcher.exe menus\pilotes.ini 3" runs it: its targets are
// named from the launcher folder, not from the menu file's own folder.
TEST(Slips, ASubMenuIsCheckedAsTheLauncherRunsIt) {
  const std::string pilotes = "[Application]\r\nTitre=Pilotes\r\nNbProgs=1\r\n[Programme_1]\r\nAction=pilotes\\reseau\\setup.exe /S\r\n";
  const struct {
    const char* what;
    std::wstring launcherFolder;  // where the probe's tree lies
    wchar_t separator;
    std::vector<std::wstring> args;
    int status;
    std::vector<std::wstring> says;
  } cases[] = {
      {"folder and name", kFolder, L'\\', {kFolder, L"menus\\pilotes.ini"}, 0,
       {L"Configuration file: D:\\menu\\menus\\pilotes.ini\n", L"Launcher folder:    D:\\menu\\\n",
        L"found; the script starts \"D:\\menu\\pilotes\\reseau\\setup.exe\""}},
      {"folder without its separator", kFolder, L'\\', {L"D:\\menu", L"menus\\pilotes.ini"}, 0,
       {L"Launcher folder:    D:\\menu\\\n"}},
      // The one-argument form, as before: the file's own folder is the launcher folder.
      {"the file alone", kFolder, L'\\', {kFolder + L"menus\\pilotes.ini"}, 1,
       {L"Launcher folder:    D:\\menu\\menus\\\n", L"error [target-missing]"}},
      {"an empty name is start.ini", kFolder, L'\\', {kFolder, L""}, 0, {L"Configuration file: D:\\menu\\start.ini\n"}},
      {"a name the launcher does not find", kFolder, L'\\', {kFolder, L"pilotes.ini"}, 1, {L"error [file-missing]"}},
      {"the first is no folder", kFolder, L'\\', {kFolder + L"start.ini", L"menus\\pilotes.ini"}, 2,
       {L"D:\\menu\\start.ini is not a folder"}},
      {"three names", kFolder, L'\\', {kFolder, L"a.ini", L"b.ini"}, 2, {L"Usage: launcher-check"}},
      {"on Linux, staged", L"/srv/cd/", L'/', {L"--root", L"D=/srv/cd", L"/srv/cd", L"menus\\pilotes.ini"}, 0,
       {L"Configuration file: /srv/cd/menus/pilotes.ini\n", L"Launcher folder:    D:\\ (here /srv/cd/)\n",
        L"found; the script starts \"D:\\pilotes\\reseau\\setup.exe\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{c.launcherFolder};
    probe.File(c.launcherFolder + L"start.ini", "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nMenu=menus\\pilotes.ini\r\n");
    probe.File(c.launcherFolder + L"menus\\pilotes.ini", pilotes);
    probe.File(c.launcherFolder + L"pilotes\\reseau\\setup.exe");
    const CheckOutput result = RunCheck(c.args, probe, c.separator);
    EXPECT_EQ(result.status, c.status) << ToUtf8(result.out + result.err);
    for (const std::wstring& part : c.says) EXPECT_TRUE(Says(result.out + result.err, part)) << ToUtf8(result.out + result.err);
  }
}

// --- skins ---------------------------------------------------------------------

TEST(Slips, ColoursAreJudgedOnTheSkinWhateverTheCount) {
  // Dark rows on the skin's dark band below 280: unreadable, with or without a count.
  const Color pale{240, 230, 200}, dark{40, 30, 20};
  for (const std::string count : {"", "NbProgs=0\r\n", "NbProgs=trois\r\n", "NbProgs=2\r\n"}) {
    SCOPED_TRACE(count);
    FakeProbe probe{kFolder};
    probe.File(kIni, "[Application]\r\nSkin=art.bmp\r\nCouleurLigne=0,0,0\r\n" + count);
    probe.File(kFolder + L"art.bmp", TwoToneBmp(648, 739, pale, 280, dark));
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    ASSERT_EQ(report.colors.size(), 4u);
    EXPECT_EQ(report.colors[1].background, dark) << "behind the rows shown";
    const Finding* contrast = FindingOf(report.warnings, "colour-contrast");
    ASSERT_TRUE(contrast);
    EXPECT_TRUE(Says(contrast->message, L"CouleurLigne #000000 on #281E14")) << ToUtf8(contrast->message);
  }
}

TEST(Slips, TheGlyphsAreJudgedOnTheSkinUnderTheToolBar) {
  const Color grey{128, 128, 128}, dark{30, 30, 30}, light{230, 230, 230};
  const auto underBar = [](Color panel, Color bar, int barLeft) {
    return PaintedBmp(648, 739, [=](int x, int y) { return x >= barLeft && x < 610 && y >= 184 && y < 208 ? bar : panel; });
  };
  const struct {
    const char* what;
    std::string skin;  // none: the built-in artwork
    bool opensMenu;
    bool warned;
    Color background;
  } cases[] = {
      {"grey under the bar", underBar(dark, grey, 560), false, true, grey},
      {"dark under the bar", underBar(light, dark, 560), false, false, dark},
      {"light under the bar", underBar(dark, light, 560), false, false, light},
      {"the built-in blue on a skin", underBar(dark, colors::Panel, 560), false, true, colors::Panel},
      // The built-in glyphs are faint on the built-in panel on purpose: no choice of the admin's.
      {"the built-in artwork", "", false, false, colors::Panel},
      // "Retour" stands on grey from 535, the others on dark.
      {"grey under Retour only", PaintedBmp(648, 739, [=](int x, int y) { return x >= 535 && x < 560 && y >= 184 && y < 208 ? grey : dark; }), true, true, grey},
      {"grey left of the bar without Retour", PaintedBmp(648, 739, [=](int x, int y) { return x >= 535 && x < 560 && y >= 184 && y < 208 ? grey : dark; }), false, false, dark},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{kFolder};
    std::string ini = "[Application]\r\n" + std::string(c.skin.empty() ? "" : "Skin=art.bmp\r\n") + Entries(1);
    if (c.opensMenu) ini.insert(ini.find("Action=x.exe"), "Menu=m.ini\r\n");
    probe.File(kIni, ini);
    probe.File(kFolder + L"x.exe");
    probe.File(kFolder + L"m.ini", "[Application]\r\n" + Entries(1));
    if (!c.skin.empty()) probe.File(kFolder + L"art.bmp", c.skin);
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    ASSERT_TRUE(report.glyphs.has_value());
    EXPECT_EQ(report.glyphs->color, (Color{119, 119, 119}));
    EXPECT_EQ(report.glyphs->background, c.background);
    const Finding* contrast = FindingOf(report.warnings, "colour-contrast");
    EXPECT_EQ(contrast != nullptr, c.warned);
    if (contrast) {
      EXPECT_TRUE(Says(contrast->message, L"the tool bar's glyphs #777777 on")) << ToUtf8(contrast->message);
    }
    const Json json = Json::parse(ToUtf8(RunCheck({L"--json", kIni}, probe, L'\\').out));
    ASSERT_EQ(json["colours"].size(), 5u);
    EXPECT_EQ(json["colours"][4]["key"], "glyphs");
    EXPECT_EQ(json["colours"][4]["colour"], "#777777");
    EXPECT_TRUE(Says(ReportText(report), L"Colour:             tool bar glyphs #777777 on ")) << ToUtf8(ReportText(report));
  }
}

TEST(Slips, AnAntiAliasedEdgeAgainstTheLimeFringesTheMenu) {
  const Color blue = colors::Panel, copper{206, 138, 78}, green{0, 128, 0};
  const struct {
    const char* what;
    std::string skin;
    bool warned;
  } cases[] = {
      {"anti-aliased, blue", PanelOnLime(blue, true), true},
      {"anti-aliased, copper", PanelOnLime(copper, true), true},
      {"anti-aliased, dark green", PanelOnLime(green, true), true},
      {"hard edge, blue", PanelOnLime(blue, false), false},
      {"hard edge, dark green", PanelOnLime(green, false), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{kFolder};
    probe.File(kIni, "[Application]\r\nSkin=art.bmp\r\nCouleurTitre=0,0,0\r\nCouleurLigne=0,0,0\r\n" + Entries(1));
    probe.File(kFolder + L"x.exe");
    probe.File(kFolder + L"art.bmp", c.skin);
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    const Finding* fringe = FindingOf(report.warnings, "lime-fringe");
    ASSERT_EQ(fringe != nullptr, c.warned);
    if (!fringe) continue;
    // The rounded corners are blended, the straight edges (on pixel boundaries) are not.
    const LimeFringe found = FindLimeFringe(c.skin, *ReadBmpInfo(c.skin));
    EXPECT_GE(found.pixels, kLeastFringe);
    EXPECT_LT(found.pixels, found.edge);
    EXPECT_EQ(found.where, (menu::Box{23, 178, 602, 560}));
    EXPECT_TRUE(Says(fringe->message, std::to_wstring(found.pixels) + L" of the " + std::to_wstring(found.edge) +
                                          L" pixels along the transparent lime are blends of lime")) << ToUtf8(fringe->message);
    EXPECT_TRUE(Says(fringe->message, L"between 23,178 and 624,737")) << ToUtf8(fringe->message);
    EXPECT_TRUE(Says(fringe->message, L"draw it without anti-aliasing")) << ToUtf8(fringe->message);
  }
}

std::string SourceFile(const std::filesystem::path& relative) {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The artwork the release holds is drawn with hard edges.
TEST(Slips, TheShippedArtworkHasNoFringe) {
  for (const char* file : {"assets/skin.bmp", "examples/skins/sombre.bmp"}) {
    SCOPED_TRACE(file);
    const std::string bytes = SourceFile(file);
    ASSERT_EQ(JudgeSkin(bytes), SkinVerdict::Usable);
    const LimeFringe fringe = FindLimeFringe(bytes, *ReadBmpInfo(bytes));
    EXPECT_GT(fringe.edge, 2000);
    EXPECT_EQ(fringe.pixels, 0);
  }
}

// --- what the report says ------------------------------------------------------

TEST(Slips, TheReportShowsActionAsWrittenThenWhatTheLauncherMakesOfIt) {
  const struct {
    std::wstring written;
    std::wstring target;  // the 32-bit line
  } cases[] = {
      {L"\"Outils r\u00e9seau\\setup.exe\" /S /DIR=\"C:\\Program Files\\X\"",
       L"target \"Outils r\u00e9seau\\setup.exe\" (quoted), parameters \"/S /DIR=\"C:\\Program Files\\X\"\""},
      {L"\"\"Outils r\u00e9seau\\setup.exe\"\"", L"target \"Outils r\u00e9seau\\setup.exe\" (quoted), parameters (none)"},
      {L"'setup.exe /S'", L"target \"setup.exe\", parameters \"/S\""},
      {L"setup.exe /S", L"target \"setup.exe\", parameters \"/S\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.written));
    FakeProbe probe{kFolder};
    probe.File(kIni, Bytes(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=  " + c.written + L"  \r\n"));
    const CheckOutput text = RunCheck({kIni}, probe, L'\\');
    EXPECT_TRUE(Says(text.out, L"  Action:    " + c.written + L"\n  Action64:  (not set)\n  32-bit:    " + c.target))
        << ToUtf8(text.out);
    const Json json = Json::parse(ToUtf8(RunCheck({L"--json", kIni}, probe, L'\\').out));
    EXPECT_EQ(json["entries"][0]["action"], ToUtf8(c.written));
  }
}

TEST(Slips, TheReportsWording) {
  std::string bitFields = Bmp(4, 4, 32);
  bitFields[30] = 3;  // BI_BITFIELDS
  std::string rle = Bmp(4, 4, 8);
  rle[30] = 1;  // BI_RLE8
  const struct {
    const char* what;
    std::string keys;
    std::string skin;
    std::wstring says;
  } cases[] = {
      {"no NbProgs", "", "", L"Entries (NbProgs):  (missing)\n"},
      {"an empty NbProgs", "NbProgs=\r\n", "", L"Entries (NbProgs):  (empty)\n"},
      {"NbProgs not a number", "NbProgs=trois\r\n", "", L"Entries (NbProgs):  \"trois\" (not a number)\n"},
      {"a colour that is none", "CouleurTitre=bleu\r\n", "",
       L"CouleurTitre \"bleu\" is not a colour (R,G,B in decimal, or #RRGGBB): the built-in #FFFFFF is used for the title\n"},
      {"an 8-bit skin", "Skin=art.bmp\r\n", Bmp(4, 4, 8),
       L"skin \"art.bmp\" has 8 bits per pixel, and only an uncompressed 24-bit bitmap can be used"},
      {"bit fields", "Skin=art.bmp\r\n", bitFields, L"skin \"art.bmp\" has 32 bits per pixel with colour masks (bit fields),"},
      {"RLE", "Skin=art.bmp\r\n", rle, L"skin \"art.bmp\" is RLE-compressed, with 8 bits per pixel,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeProbe probe{kFolder};
    probe.File(kIni, "[Application]\r\n" + c.keys);
    if (!c.skin.empty()) probe.File(kFolder + L"art.bmp", c.skin);
    const CheckOutput result = RunCheck({kIni}, probe, L'\\');
    EXPECT_TRUE(Says(result.out, c.says)) << ToUtf8(result.out);
  }
}

// Without --root, a Linux report names the launcher's paths in the medium's
// own form and the checker's in the system's: no path mixes "/" and "\".
TEST(Slips, LinuxPathsDoNotMixSeparators) {
  FakeProbe probe{L"/srv/cd/"};
  probe.File(L"/srv/cd/start.ini",
             "[Application]\r\nNbProgs=3\r\n[Programme_1]\r\nAction=setup\\setup.exe /S\r\n"
             "[Programme_2]\r\nAction=absent\\x.exe\r\n[Programme_3]\r\nMenu=menus\\pilotes.ini\r\n");
  probe.File(L"/srv/cd/setup/setup.exe");
  probe.File(L"/srv/cd/menus/pilotes.ini", "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nAction=setup\\setup.exe\r\n");
  const CheckOutput result = RunCheck({L"/srv/cd"}, probe, L'/');
  EXPECT_TRUE(Says(result.out, L"Launcher folder:    \\srv\\cd\\ (here /srv/cd/)")) << ToUtf8(result.out);
  EXPECT_TRUE(Says(result.out, L"found; the script starts \"\\srv\\cd\\setup\\setup.exe\"")) << ToUtf8(result.out);
  EXPECT_TRUE(Says(result.out, L"\"Le fichier [\\srv\\cd\\absent\\x.exe] n'existe pas.\"")) << ToUtf8(result.out);
  EXPECT_TRUE(Says(result.out, L"(/srv/cd/menus/pilotes.ini), reported below")) << ToUtf8(result.out);
  EXPECT_TRUE(Says(result.out, L"Configuration file: /srv/cd/menus/pilotes.ini\n")) << ToUtf8(result.out);
  for (std::size_t at = result.out.find(L"/srv"); at != std::wstring::npos; at = result.out.find(L"/srv", at + 1)) {
    const std::size_t end = result.out.find_first_of(L" \")\n", at);
    EXPECT_EQ(result.out.substr(at, end - at).find(L'\\'), std::wstring::npos) << ToUtf8(result.out.substr(at, end - at));
  }
}

}  // namespace
