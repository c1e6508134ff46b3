// The configuration checker's analysis, against a fake file system: a menu
// with every known trap, a clean one, and the file-level errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "check/CheckCommand.h"
#include "check/MenuCheck.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"
#include "CheckFixtures.h"
#include "FakeProbe.h"

namespace {

const std::wstring kFolder = L"D:\\menu\\";
const std::wstring kIni = kFolder + L"start.ini";

// A configuration in Windows-1252 (no byte-order mark, "é" as 0xE9) with
// one trap per entry.
const std::string kTrapIni =
    "[Application]\r\n"
    "Titre=Pr\xe9sentation\r\n"
    "NbProgs=14\r\n"
    "Skin=skins\\eight.bmp\r\n"
    "[Programme_1]\r\nTitre=Propre\r\nAction=setup\\setup.exe /S\r\n"
    "[Programme_2]\r\nTitre=Blanc\r\nAction=Mes outils\\setup.exe /S\r\n"
    "[Programme_3]\r\nTitre=Options\r\nAction=setup\\setup.exe /S /norestart\r\n"
    "[Programme_4]\r\nTitre=Vide\r\n"
    "[Programme_5]\r\nTitre=Absent\r\nAction=absent\\setup.exe\r\n"
    "[Programme_6]\r\nTitre=Long\r\nAction=setup\\" + std::string(290, 'a') + ".exe\r\n"
    "[Programme_7]\r\nTitre=Dossier\r\nAction=setup\r\n"
    "[Programme_8]\r\nTitre=Date\r\nAction=old.exe\r\n"
    "[Programme_9]\r\nTitre=64\r\nAction=setup\\setup.exe\r\nAction64=setup64\\setup.exe /S\r\n"
    "[Programme_10]\r\nTitre=Chemin\r\nAction=Program Files\\App\\app.exe\r\n"
    "[Programme_11]\r\nTitre=Onze\r\nAction=setup\\setup.exe\r\n"
    "[Programme_13]\r\nTitre=Guillemet\r\nAction=\"setup\\setup.exe /S\r\n"
    "[Programme_14]\r\nTitre=Absolu\r\nAction=C:\\Windows\\notepad.exe\r\n";

class TrapMenu : public ::testing::Test {
protected:
  void SetUp() override {
    probe.File(kIni, kTrapIni);
    probe.File(kFolder + L"setup\\setup.exe");
    probe.File(kFolder + L"mes outils\\setup.exe");
    probe.Folder(kFolder + L"setup");
    probe.File(kFolder + L"old.exe", {}, FoundKind::FileOutsideDates);
    // The launcher looks for the first 255 characters of a longer target.
    probe.File(kFolder + L"setup\\" + std::wstring(249, L'a'));
    probe.File(kFolder + L"skins\\eight.bmp", Bmp(4, 4, 8));
    report = CheckMenu(probe, kIni, kFolder);
  }
  FakeProbe probe{kFolder};
  MenuReport report;
};

TEST_F(TrapMenu, EachEntryHasItsTrap) {
  const struct {
    int number;
    Codes warnings, errors;
  } expected[] = {
      {1, {}, {}},
      {2, {"blank-in-target"}, {"target-missing"}},  // checked on "Mes" only
      {3, {"several-switches"}, {"shell-target-missing"}},  // the shell gets "setup\setup.exe /S"
      {4, {}, {"no-action"}},
      {5, {}, {"target-missing"}},
      {6, {"target-too-long"}, {"shell-target-missing"}},  // the shell gets the first 255 characters
      {7, {}, {"target-is-folder"}},
      {8, {}, {"target-date"}},
      {9, {}, {"target-missing"}},  // Action64 only
      {10, {"blank-in-target"}, {"target-missing"}},
      // Entries without a row are never started: their commands are not judged.
      {11, {"no-row"}, {}},
      {12, {"no-row", "no-section"}, {}},
      {13, {"no-row"}, {}},
      {14, {"no-row"}, {}},
  };
  ASSERT_EQ(report.entries.size(), std::size(expected));
  for (const auto& e : expected) {
    const EntryReport& entry = report.entries[e.number - 1];
    EXPECT_EQ(entry.number, e.number);
    EXPECT_EQ(CodesOf(entry.warnings), e.warnings) << "entry " << e.number;
    EXPECT_EQ(CodesOf(entry.errors), e.errors) << "entry " << e.number;
  }
  EXPECT_EQ(CodesOf(report.warnings),
            (Codes{"encoding-guessed", "more-than-ten", "sections-missing", "skin-not-24-bit"}));
  EXPECT_TRUE(report.errors.empty());
  EXPECT_TRUE(report.HasErrors());
}

TEST_F(TrapMenu, ReportsWhatTheLauncherDoes) {
  EXPECT_EQ(report.encoding, ProfileEncoding::Ansi);
  EXPECT_EQ(report.title, L"Pr\u00e9sentation");
  EXPECT_EQ(report.count, 14);
  ASSERT_TRUE(report.skin.has_value());
  EXPECT_FALSE(report.skin->usable);

  const CommandReport& options = report.entries[2].command32;
  EXPECT_EQ(options.target, L"setup\\setup.exe /S");
  EXPECT_EQ(options.parameters, L"/norestart");
  EXPECT_EQ(options.checked, L"setup\\setup.exe");
  EXPECT_EQ(options.state, TargetState::Found);
  // Its extension is ".exe /S": the shell gets it, not the script, and finds no such file.
  EXPECT_EQ(options.method, LaunchMethod::Shell);
  EXPECT_EQ(options.launched, L"setup\\setup.exe /S");
  EXPECT_EQ(options.start, StartState::Missing);
  EXPECT_NE(report.entries[2].errors[0].message.find(L"Impossible d'ouvrir [setup\\setup.exe /S] : fichier introuvable."),
            std::wstring::npos)
      << "the shell's own message";
  EXPECT_NE(report.entries[2].warnings[0].message.find(L"shell"), std::wstring::npos);

  const EntryReport& both = report.entries[8];
  EXPECT_EQ(both.command32.target, L"setup\\setup.exe");
  EXPECT_EQ(both.command32.state, TargetState::Found);
  EXPECT_EQ(both.command64.target, L"setup64\\setup.exe");
  EXPECT_EQ(both.command64.parameters, L"/S");
  EXPECT_EQ(both.command64.state, TargetState::Missing);
  EXPECT_NE(both.errors[0].message.find(L"Action64"), std::wstring::npos) << "the finding names the command";

  const CommandReport& path = report.entries[9].command32;
  EXPECT_EQ(path.target, L"Program");
  EXPECT_EQ(path.parameters, L"Files\\App\\app.exe");

  EXPECT_EQ(report.entries[5].command32.checked.size(), 255u);
}

TEST_F(TrapMenu, ExitsWithOneAndSaysWhy) {
  const CheckOutput result = RunCheck({kFolder}, probe, L'\\');
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find(L"Entry 5: Absent"), std::wstring::npos);
  EXPECT_NE(result.out.find(L"error [target-missing]"), std::wstring::npos);
  EXPECT_NE(result.out.find(L"Windows-1252"), std::wstring::npos);
  EXPECT_EQ(report.ErrorCount(), 9u);
  EXPECT_NE(result.out.find(L"Result: 9 errors, " + std::to_wstring(report.WarningCount()) + L" warnings"),
            std::wstring::npos)
      << result.out;

  const CheckOutput json = RunCheck({L"--json", kIni}, probe, L'\\');
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find(L"\"number\": 2, \"title\": \"Blanc\""), std::wstring::npos);
  EXPECT_NE(json.out.find(L"\"target32\": \"Mes outils\\\\setup.exe\", \"parameters32\": \"/S\""), std::wstring::npos);
  EXPECT_NE(json.out.find(L"\"exists\": false"), std::wstring::npos);
  EXPECT_NE(json.out.find(L"\"ok\": false"), std::wstring::npos);
}

// UTF-8 with a byte-order mark, accented names, a good skin, every target
// in place: nothing to say, exit status 0.
TEST(MenuCheck, CleanMenuGivesNoFinding) {
  FakeProbe probe{kFolder};
  probe.File(kIni,
             "\xef\xbb\xbf[Application]\r\nTitre=Pr\xc3\xa9sentation\r\nNbProgs=5\r\nSkin=habillage.bmp\r\n"
             "[Programme_1]\r\nTitre=Install\xc3\xa9\r\nHint=Le programme\r\nAction=Install\xc3\xa9\\setup.exe /S\r\n"
             "[Programme_2]\r\nTitre=Quoted\r\nAction=\"Program Files\\App\\setup.exe\" /S /norestart\r\n"
             "[Programme_3]\r\nTitre=Guide\r\nAction=.\\doc\\guide.pdf\r\n"
             "[Programme_4]\r\nTitre=Site\r\nAction=https://example.com/setup.exe\r\n"
             "[programme_5]\r\nTitre=Both\r\nAction=x86\\setup.msi\r\nAction64=x64\\setup.msi /qn\r\n");
  probe.File(kFolder + L"Install\u00e9\\setup.exe");
  probe.File(kFolder + L"program files\\app\\SETUP.EXE");
  probe.File(kFolder + L"doc\\guide.pdf");
  probe.File(kFolder + L"x86\\setup.msi");
  probe.File(kFolder + L"x64\\setup.msi");
  probe.File(kFolder + L"habillage.bmp", Bmp(648, 739));

  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  EXPECT_EQ(report.encoding, ProfileEncoding::Utf8Bom);
  EXPECT_EQ(report.title, L"Pr\u00e9sentation");
  ASSERT_TRUE(report.skin.has_value());
  EXPECT_TRUE(report.skin->usable);
  EXPECT_EQ(report.skin->width, 648);
  EXPECT_EQ(report.skin->height, 739);
  EXPECT_EQ(report.WarningCount(), 0u) << ReportText(report);
  EXPECT_EQ(report.ErrorCount(), 0u) << ReportText(report);
  ASSERT_EQ(report.entries.size(), 5u);
  EXPECT_EQ(report.entries[0].title, L"Install\u00e9");
  EXPECT_EQ(report.entries[0].hint, L"Le programme");

  const struct {
    int number;
    std::wstring target, parameters;
    bool quoted;
    TargetState state;
    LaunchMethod method;
  } expected[] = {
      {1, L"Install\u00e9\\setup.exe", L"/S", false, TargetState::Found, LaunchMethod::Script},
      {2, L"Program Files\\App\\setup.exe", L"/S /norestart", true, TargetState::Found, LaunchMethod::Script},
      {3, L".\\doc\\guide.pdf", L"", false, TargetState::Found, LaunchMethod::Shell},
      {4, L"https://example.com/setup.exe", L"", false, TargetState::NotChecked, LaunchMethod::Shell},
      {5, L"x86\\setup.msi", L"", false, TargetState::Found, LaunchMethod::Script},
  };
  for (const auto& e : expected) {
    const CommandReport& c = report.entries[e.number - 1].command32;
    EXPECT_EQ(c.target, e.target) << "entry " << e.number;
    EXPECT_EQ(c.parameters, e.parameters) << "entry " << e.number;
    EXPECT_EQ(c.quoted, e.quoted) << "entry " << e.number;
    EXPECT_EQ(c.state, e.state) << "entry " << e.number;
    EXPECT_EQ(c.method, e.method) << "entry " << e.number;
  }
  EXPECT_EQ(report.entries[4].command64.target, L"x64\\setup.msi");
  EXPECT_EQ(report.entries[4].command64.parameters, L"/qn");
  EXPECT_EQ(report.entries[2].command64.target, L".\\doc\\guide.pdf") << "no Action64: the same command";

  const CheckOutput result = RunCheck({kFolder}, probe, L'\\');
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find(L"Result: 0 errors, 0 warnings\n"), std::wstring::npos) << result.out;
  const CheckOutput json = RunCheck({L"--json", kFolder}, probe, L'\\');
  EXPECT_EQ(json.status, 0);
  EXPECT_NE(json.out.find(L"\"exists\": null, \"method\": \"shell\""), std::wstring::npos) << "the web address";
  EXPECT_NE(json.out.find(L"\"ok\": true"), std::wstring::npos);
}

TEST(MenuCheck, CountThatGivesNoEntries) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"", "count-missing"},
      {"NbProgs=\r\n", "count-missing"},
      {"NbProgs=trois\r\n", "count-invalid"},
      {"NbProgs=3 \xe9l\xe9ments\r\n", "count-invalid"},
      {"NbProgs=0\r\n", "count-not-positive"},
      {"NbProgs=-2\r\n", "count-not-positive"},
      {"NbProgs=$FFFFFFFF\r\n", "count-not-positive"},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    probe.File(kIni, std::string("[Application]\r\n") + c.line + "[Programme_1]\r\nAction=x.exe\r\n");
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    EXPECT_EQ(CodesOf(report.errors), Codes{c.error}) << c.line;
    EXPECT_TRUE(report.entries.empty()) << c.line;
    EXPECT_NE(report.errors[0].message.find(L"Programme_0"), std::wstring::npos) << c.line;
  }
}

TEST(MenuCheck, HugeCountIsListedUpToALimit) {
  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\nNbProgs=0x7FFFFFFF\r\n[Programme_1]\r\nAction=.\\x.exe\r\n");
  probe.File(kFolder + L"x.exe");
  const MenuReport report = CheckMenu(probe, kIni, kFolder);
  EXPECT_EQ(report.count, 0x7FFFFFFF);
  EXPECT_EQ(report.entries.size(), static_cast<std::size_t>(kListedEntries));
  EXPECT_EQ(CodesOf(report.warnings), (Codes{"count-capped", "more-than-ten", "sections-missing"}));
  EXPECT_TRUE(report.entries[0].warnings.empty());
}

// Each side of the checker's limits: ten entries against eleven, 255
// characters against 256, one switch against two written with "-".
TEST(MenuCheck, Boundaries) {
  const struct {
    const char* what;
    int count;
    std::string action;  // of every entry
    Codes menuWarnings, lastEntryWarnings;
    Codes lastEntryErrors;
  } cases[] = {
      // A bare name through the script: the PATH could answer it.
      {"ten entries", 10, "x.exe", {}, {"path-lookup"}, {}},
      {"eleven entries", 11, "x.exe", {"more-than-ten"}, {"no-row"}, {}},
      // Joined to the launcher folder and cut to 255, the target loses its
      // extension and names no file: the shell is handed a missing path.
      {"target of 255", 1, std::string(251, 'a') + ".exe", {}, {}, {"shell-target-missing"}},
      {"target of 256", 1, std::string(252, 'a') + ".exe", {}, {"target-too-long"}, {"shell-target-missing"}},
      {"parameters of 255", 1, "x.exe /" + std::string(254, 'p'), {}, {"path-lookup"}, {}},
      {"parameters of 256", 1, "x.exe /" + std::string(255, 'p'), {}, {"parameters-too-long", "path-lookup"}, {}},
      {"one switch", 1, "x.exe -s", {}, {"path-lookup"}, {}},
      {"two switches", 1, "x.exe -s -q", {}, {"several-switches"}, {"shell-target-missing"}},
  };
  for (const auto& c : cases) {
    std::string ini = "[Application]\r\nNbProgs=" + std::to_string(c.count) + "\r\n";
    for (int n = 1; n <= c.count; ++n) ini += "[Programme_" + std::to_string(n) + "]\r\nAction=" + c.action + "\r\n";
    FakeProbe probe{kFolder};
    probe.File(kIni, ini);
    probe.File(kFolder + L"x.exe");
    probe.File(kFolder + std::wstring(251, L'a') + L".exe");
    probe.File(kFolder + std::wstring(252, L'a') + L".ex");  // the first 255 characters of the longer one
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    ASSERT_EQ(report.entries.size(), static_cast<std::size_t>(c.count)) << c.what;
    EXPECT_EQ(CodesOf(report.warnings), c.menuWarnings) << c.what;
    EXPECT_EQ(CodesOf(report.entries.back().warnings), c.lastEntryWarnings) << c.what;
    EXPECT_EQ(CodesOf(report.entries.back().errors), c.lastEntryErrors) << c.what << "\n" << ReportText(report);
    EXPECT_TRUE(report.errors.empty()) << c.what;
  }
}

TEST(MenuCheck, ConfigurationFileProblems) {
  const struct {
    const char* what;
    void (*setUp)(FakeProbe&);
    const char* error;
  } cases[] = {
      {"missing", [](FakeProbe&) {}, "file-missing"},
      {"a folder", [](FakeProbe& p) { p.Folder(kIni); }, "file-missing"},
      {"unreadable", [](FakeProbe& p) { p.Unreadable(kIni); }, "file-unreadable"},
      {"dated 1970", [](FakeProbe& p) { p.File(kIni, "[Application]\r\nNbProgs=1\r\n", FoundKind::FileOutsideDates); },
       "file-date"},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    c.setUp(probe);
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    EXPECT_FALSE(report.read) << c.what;
    EXPECT_EQ(CodesOf(report.errors), Codes{c.error}) << c.what;
    EXPECT_EQ(RunCheck({kIni}, probe, L'\\').status, 1) << c.what;
  }
}

TEST(MenuCheck, SkinsThatWillNotLoad) {
  std::string truncated = Bmp(10, 10);
  truncated.resize(truncated.size() - 1);
  const struct {
    const char* what;
    void (*setUp)(FakeProbe&, const std::string&);
    std::string bytes;
    const char* warning;  // nullptr: usable
  } cases[] = {
      {"good", [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b); }, Bmp(648, 739), nullptr},
      {"missing", [](FakeProbe&, const std::string&) {}, "", "skin-missing"},
      {"a folder", [](FakeProbe& p, const std::string&) { p.Folder(kFolder + L"art\\skin.bmp"); }, "", "skin-missing"},
      // The launcher's file test refuses it: the built-in artwork shows.
      {"dated 1970",
       [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b, FoundKind::FileOutsideDates); },
       Bmp(648, 739), "skin-missing"},
      {"unreadable", [](FakeProbe& p, const std::string&) { p.Unreadable(kFolder + L"art\\skin.bmp"); }, "",
       "skin-unreadable"},
      {"not a BMP", [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b); },
       "\x89PNG\r\n\x1a\n and then some more bytes of an image", "skin-not-bmp"},
      {"32-bit", [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b); }, Bmp(10, 10, 32),
       "skin-not-24-bit"},
      {"too big", [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b); }, Bmp(5000, 1),
       "skin-too-big"},
      {"cut short", [](FakeProbe& p, const std::string& b) { p.File(kFolder + L"art\\skin.bmp", b); }, truncated,
       "skin-truncated"},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    probe.File(kIni, "[Application]\r\nNbProgs=1\r\nSkin=ART\\Skin.bmp\r\n[Programme_1]\r\nAction=x.exe\r\n");
    probe.File(kFolder + L"x.exe");
    c.setUp(probe, c.bytes);
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    ASSERT_TRUE(report.skin.has_value()) << c.what;
    EXPECT_EQ(report.skin->usable, c.warning == nullptr) << c.what;
    EXPECT_EQ(CodesOf(report.warnings), c.warning ? Codes{c.warning} : Codes{}) << c.what;
    EXPECT_FALSE(report.HasErrors()) << c.what << ": the menu still starts, with the built-in artwork";
  }
}

TEST(MenuCheck, EncodingThatWasGuessed) {
  const struct {
    const char* what;
    std::string bytes;
    ProfileEncoding encoding;
    bool guessed;
  } cases[] = {
      {"ASCII", "[Application]\r\nTitre=Menu\r\n", ProfileEncoding::Ansi, false},
      {"Windows-1252", "[Application]\r\nTitre=Men\xfa\r\n", ProfileEncoding::Ansi, true},
      {"UTF-8 without mark", "[Application]\r\nTitre=Men\xc3\xba\r\n", ProfileEncoding::Utf8, true},
      {"UTF-8 with mark", "\xef\xbb\xbf[Application]\r\nTitre=Men\xc3\xba\r\n", ProfileEncoding::Utf8Bom, false},
      {"UTF-16 with mark", std::string("\xff\xfe[\0A\0p\0p\0l\0i\0c\0a\0t\0i\0o\0n\0]\0\r\0\n\0T\0i\0t\0r\0e\0=\0M\0e\0n\0\xfa\0", 52),
       ProfileEncoding::Utf16Bom, false},
  };
  for (const auto& c : cases) {
    FakeProbe probe{kFolder};
    probe.File(kIni, c.bytes);
    const MenuReport report = CheckMenu(probe, kIni, kFolder);
    EXPECT_EQ(report.encoding, c.encoding) << c.what;
    const Codes warnings = CodesOf(report.warnings);
    const bool guessed = std::find(warnings.begin(), warnings.end(), "encoding-guessed") != warnings.end();
    EXPECT_EQ(guessed, c.guessed) << c.what;
    EXPECT_EQ(report.title, std::string(c.what) == "ASCII" ? L"Menu" : L"Men\u00fa") << c.what;
  }
}

TEST(MenuCheck, LocatesTheMenu) {
  const struct {
    std::wstring argument;
    bool isFolder;
    wchar_t separator;
    std::wstring file, folder;
  } cases[] = {
      {L"D:\\menu", true, L'\\', L"D:\\menu\\start.ini", L"D:\\menu\\"},
      {L"D:\\menu\\", true, L'\\', L"D:\\menu\\start.ini", L"D:\\menu\\"},
      {L"E:", true, L'\\', L"E:start.ini", L"E:"},
      {L"D:\\menu\\autre.ini", false, L'\\', L"D:\\menu\\autre.ini", L"D:\\menu\\"},
      {L"D:autre.ini", false, L'\\', L"D:autre.ini", L"D:"},
      {L"/media/cd", true, L'/', L"/media/cd/start.ini", L"/media/cd/"},
      {L"/media/cd/menu.ini", false, L'/', L"/media/cd/menu.ini", L"/media/cd/"},
      {L"menu.ini", false, L'/', L"menu.ini", L""},
  };
  for (const auto& c : cases) {
    const MenuLocation where = LocateMenu(c.argument, c.isFolder, c.separator);
    EXPECT_EQ(where.file, c.file);
    EXPECT_EQ(where.folder, c.folder);
  }
}

TEST(MenuCheck, UsageErrors) {
  FakeProbe probe{kFolder};
  const struct {
    std::vector<std::wstring> args;
    int status;
  } cases[] = {
      {{}, 2},
      {{L"a", L"b"}, 2},
      {{L"--jsn", L"a"}, 2},
      {{L""}, 2},
      {{L"--help"}, 0},
      {{L"--", L"--json"}, 1},  // a file named "--json", which is missing
  };
  for (const auto& c : cases) {
    const CheckOutput result = RunCheck(c.args, probe, L'\\');
    EXPECT_EQ(result.status, c.status) << ::testing::PrintToString(c.args.size());
    if (c.status == 2) {
      EXPECT_NE(result.err.find(L"Usage: launcher-check"), std::wstring::npos);
    }
  }
}

TEST(MenuCheck, JsonEscapesWhatItQuotes) {
  FakeProbe probe{kFolder};
  probe.File(kIni, "[Application]\r\nTitre=Le \"bon\" C:\\menu\tici\x01\x1f\r\nNbProgs=0\r\n");
  const std::wstring json = ReportJson(CheckMenu(probe, kIni, kFolder));
  EXPECT_NE(json.find(L"\"title\": \"Le \\\"bon\\\" C:\\\\menu\\tici\\u0001\\u001f\""), std::wstring::npos) << json;
  EXPECT_NE(json.find(L"\"file\": \"D:\\\\menu\\\\start.ini\""), std::wstring::npos) << json;
  EXPECT_NE(json.find(L"\"count\": 0"), std::wstring::npos) << json;
  EXPECT_NE(json.find(L"\"entries\": []"), std::wstring::npos) << json;
}

}  // namespace
