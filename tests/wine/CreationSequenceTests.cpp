// The creation sequence against real configuration files in a temporary
// launcher folder, read by the real profile reader.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Fakes.h"
#include "tests/support/ModuleState.h"
#include "RowState.h"
#include "TempFolder.h"
#include "platform/win32/Win32Operations.h"
#include "ui/uMain.h"

namespace {

const std::wstring kDefaultTitle = L"S\u00e9lectionner l'action \u00e0 effectuer";
// lTitre's caption as the window is designed, before any file is read.
const std::wstring kDesignTitle = L"S\u00e9lectionnez l'action \u00e0 effectuer";

std::wstring EntryCaption(int n) { return L"Entr\u00e9e " + std::to_wstring(n); }
// Odd entries have a tip, even ones none.
std::wstring EntryHint(int n) { return n % 2 ? L"Aide " + std::to_wstring(n) : L""; }

// The rows after filling `tops.size()` of them for a menu of `count`
// entries; the others are hidden by a count below ten and keep the rest.
std::vector<RowState> FilledRows(int count, const std::vector<int>& tops) {
  std::vector<RowState> rows = DesignRows();
  for (int n = 1; n <= kRowCount; ++n) {
    RowState& row = rows[n - 1];
    if (n <= static_cast<int>(tops.size()))
      row = RowState{EntryCaption(n), EntryHint(n), !EntryHint(n).empty(), n, tops[n - 1], true};
    else if (count <= 9)
      row.visible = false;
  }
  return rows;
}

// A configuration of twelve entries in the ANSI code page (0xE9 is "é").
std::string TwelveEntries(const std::optional<std::string>& nbProgs) {
  std::string ini = "[Application]\r\nTitre=Menu de test\r\n";
  if (nbProgs) ini += "NbProgs=" + *nbProgs + "\r\n";
  for (int n = 1; n <= 12; ++n) {
    const std::string number = std::to_string(n);
    ini += "\r\n[Programme_" + number + "]\r\nTitre=Entr\xE9" "e " + number + "\r\n";
    if (n % 2) ini += "Hint=Aide " + number + "\r\n";
    ini += "Action=setup" + number + ".exe\r\n";
  }
  return ini;
}

class CreationSequence : public testing::Test {
protected:
  void SetUp() override { ResetModuleState(); }
  void TearDown() override { ResetModuleState(); }

  TfMain& Create(const std::wstring& rawCommandLine) {
    form_ = std::make_unique<TfMain>(wired_.services, CommandLine(rawCommandLine));
    form_->FormCreate();
    return *form_;
  }

  std::vector<RowState> Rows() const { return RowsOf(*form_); }

  void ExpectLaunchedListCreatedEmpty() const {
    ASSERT_NE(uMain::LaunchedList, nullptr);
    EXPECT_TRUE(uMain::LaunchedList->Items().empty());
  }

  TempFolder launcher_{L"launcher"};
  Win32Operations operations_;
  CountingProfileReader profile_{operations_};
  FormServices wired_{operations_, profile_, launcher_ / L"launcher.exe"};
  std::unique_ptr<TfMain> form_;
};

// --- Which configuration file is used -------------------------------------

struct FileChoiceCase {
  const char* label;
  std::wstring commandLine;  // "<folder>" stands for the launcher folder, here and in iniFileName
  std::vector<std::pair<std::wstring, std::string>> files;
  std::wstring iniFileName;
  std::wstring title;  // empty: the file is missing and the program ends
};

void PrintTo(const FileChoiceCase& c, std::ostream* out) { *out << c.label; }

class ConfigurationChoice : public CreationSequence, public testing::WithParamInterface<FileChoiceCase> {};

TEST_P(ConfigurationChoice, ReadsTheFileInTheLauncherFolderOrEnds) {
  const FileChoiceCase& c = GetParam();
  for (const auto& [name, bytes] : c.files) launcher_.Write(name, bytes);
  const auto expand = [this](std::wstring text) {
    const std::wstring marker = L"<folder>";
    if (const auto at = text.find(marker); at != std::wstring::npos) text.replace(at, marker.size(), launcher_.Path());
    return text;
  };

  TfMain& form = Create(expand(c.commandLine));

  EXPECT_EQ(uMain::IniFileName, expand(c.iniFileName));
  if (c.title.empty()) {
    EXPECT_EQ(wired_.application.terminated, 1);
    EXPECT_EQ(profile_.reads, 0);
    EXPECT_EQ(form.lTitre.Caption(), kDesignTitle);
    EXPECT_EQ(Rows(), DesignRows());
  } else {
    EXPECT_EQ(wired_.application.terminated, 0);
    EXPECT_EQ(form.lTitre.Caption(), c.title);
  }
  EXPECT_TRUE(wired_.messages.shown.empty());
  ExpectLaunchedListCreatedEmpty();
}

const std::string kOtherFile = "[Application]\r\nTitre=Mauvais fichier\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationChoice,
    testing::Values(
        FileChoiceCase{"NoArgumentsUsesStartIni", L"launcher.exe",
                       {{L"start.ini", "[Application]\r\nTitre=Menu start\r\n"}, {L"autre.ini", kOtherFile}},
                       L"start.ini", L"Menu start"},
        FileChoiceCase{"ArgumentOneNamesTheFile", L"launcher.exe autre.ini",
                       {{L"start.ini", kOtherFile}, {L"autre.ini", "[Application]\r\nTitre=Menu autre\r\n"}},
                       L"autre.ini", L"Menu autre"},
        FileChoiceCase{"FolderPartRelativeToLauncherFolder", L"launcher.exe sub\\menu.ini",
                       {{L"start.ini", kOtherFile}, {L"sub\\menu.ini", "[Application]\r\nTitre=Sous-menu\r\n"}},
                       L"sub\\menu.ini", L"Sous-menu"},
        FileChoiceCase{"QuotedNameWithBlank", L"launcher.exe \"mon menu.ini\"",
                       {{L"mon menu.ini", "[Application]\r\nTitre=Avec blanc\r\n"}}, L"mon menu.ini",
                       L"Avec blanc"},
        FileChoiceCase{"MissingStartIniEnds", L"launcher.exe", {{L"autre.ini", kOtherFile}}, L"start.ini", L""},
        FileChoiceCase{"MissingNamedFileEnds", L"launcher.exe absent.ini", {{L"start.ini", kOtherFile}},
                       L"absent.ini", L""},
        // Appended to the launcher folder as plain text, an absolute path
        // names nothing, even when the file it means exists.
        FileChoiceCase{"AbsolutePathEnds", L"launcher.exe C:\\x.ini", {{L"start.ini", kOtherFile}}, L"C:\\x.ini",
                       L""},
        FileChoiceCase{"AbsolutePathOfExistingFileEnds", L"launcher.exe \"<folder>abs.ini\"",
                       {{L"start.ini", kOtherFile}, {L"abs.ini", kOtherFile}}, L"<folder>abs.ini", L""}),
    [](const testing::TestParamInfo<FileChoiceCase>& info) { return std::string(info.param.label); });

// --- NbProgs and the rows ---------------------------------------------------

struct CountCase {
  const char* label;
  std::optional<std::string> nbProgs;  // nothing: no NbProgs key
  int count;                           // 0 or less: no row is touched
  std::vector<int> tops;               // of the filled rows
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.label; }

class EntryCount : public CreationSequence, public testing::WithParamInterface<CountCase> {};

TEST_P(EntryCount, FillsPlacesAndHidesRows) {
  const CountCase& c = GetParam();
  launcher_.Write(L"start.ini", TwelveEntries(c.nbProgs));

  TfMain& form = Create(L"launcher.exe");

  EXPECT_EQ(wired_.application.terminated, 0);
  EXPECT_EQ(form.lTitre.Caption(), L"Menu de test");
  EXPECT_EQ(Rows(), c.count > 0 ? FilledRows(c.count, c.tops) : DesignRows());
  ExpectLaunchedListCreatedEmpty();
}

const std::vector<int> kTopsFor10 = {288, 332, 376, 420, 464, 508, 552, 596, 640, 684};

INSTANTIATE_TEST_SUITE_P(
    Counts, EntryCount,
    testing::Values(CountCase{"One", "1", 1, {288}},
                    CountCase{"Three", "3", 3, {288, 378, 468}},
                    CountCase{"Seven", "7", 7, {288, 355, 422, 489, 556, 623, 690}},
                    CountCase{"Ten", "10", 10, kTopsFor10},
                    // Entries 11 and 12 have no row, but set the step.
                    CountCase{"Twelve", "12", 12, {288, 353, 418, 483, 548, 613, 678, 743, 808, 873}},
                    CountCase{"HexadecimalTen", "0x0A", 10, kTopsFor10},
                    CountCase{"DollarHexadecimalThree", "$3", 3, {288, 378, 468}},
                    CountCase{"Missing", std::nullopt, 0, {}},
                    CountCase{"Zero", "0", 0, {}},
                    CountCase{"Negative", "-3", 0, {}},
                    CountCase{"Garbage", "beaucoup", 0, {}},
                    CountCase{"TrailingCharacters", "3 entr\xE9" "es", 0, {}}),
    [](const testing::TestParamInfo<CountCase>& info) { return std::string(info.param.label); });

// --- What the profile reader hands back ------------------------------------

struct TitleCase {
  const char* label;
  std::string fileBytes;
  std::wstring title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.label; }

class MenuTitle : public CreationSequence, public testing::WithParamInterface<TitleCase> {};

TEST_P(MenuTitle, ReadsTheTitleOrItsDefault) {
  launcher_.Write(L"start.ini", GetParam().fileBytes);
  TfMain& form = Create(L"launcher.exe");
  EXPECT_EQ(wired_.application.terminated, 0);
  EXPECT_EQ(form.lTitre.Caption(), GetParam().title);
}

std::string Repeated(std::size_t length) {
  std::string value;
  for (std::size_t i = 0; i < length; ++i) value += static_cast<char>('a' + i % 26);
  return value;
}

std::wstring RepeatedWide(std::size_t length) {
  const std::string narrow = Repeated(length);
  return std::wstring(narrow.begin(), narrow.end());
}

INSTANTIATE_TEST_SUITE_P(
    Titles, MenuTitle,
    testing::Values(
        TitleCase{"TitreMissing", "[Application]\r\nNbProgs=0\r\n", kDefaultTitle},
        TitleCase{"NoApplicationSection", "[Programme_1]\r\nTitre=Une entr\xE9" "e\r\n", kDefaultTitle},
        TitleCase{"EmptyFile", "", kDefaultTitle},
        TitleCase{"TitrePresentButEmpty", "[Application]\r\nTitre=\r\n", L""},
        TitleCase{"BlanksAroundRemoved", "[Application]\r\nTitre=   Menu du jour   \r\n", L"Menu du jour"},
        TitleCase{"NamesIgnoreCase", "[APPLICATION]\r\ntitre=Majuscules\r\n", L"Majuscules"},
        // 0xE9 "é", 0x80 "€", 0xC0 "À" in the ANSI code page 1252.
        TitleCase{"AnsiAccents", "[Application]\r\nTitre=Install\xE9 \x80 \xC0 la cl\xE9\r\n",
                  L"Install\u00e9 \u20ac \u00c0 la cl\u00e9"},
        TitleCase{"Utf16WithBom", Utf16LeWithBom(L"[Application]\r\nTitre=\u0141\u00f3d\u017a \u20ac \u00e9\r\n"),
                  L"\u0141\u00f3d\u017a \u20ac \u00e9"},
        // A 2048-character buffer: the first 2047 characters are seen.
        TitleCase{"LongValueCut", "[Application]\r\nTitre=" + Repeated(3000) + "\r\n",
                  RepeatedWide(2047)}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.label); });

TEST_F(CreationSequence, Utf16FileFillsRowsWithTextOutsideTheAnsiCodePage) {
  launcher_.Write(L"start.ini", Utf16LeWithBom(L"[Application]\r\nNbProgs=2\r\n"
                                               L"[Programme_1]\r\nTitre=\u0141\u00f3d\u017a\r\nHint=\u20ac 5\r\n"
                                               L"[Programme_2]\r\nTitre=\u0418\u0433\u0440\u0430\r\n"));
  Create(L"launcher.exe");
  std::vector<RowState> expected = DesignRows();
  expected[0] = RowState{L"\u0141\u00f3d\u017a", L"\u20ac 5", true, 1, 288, true};
  expected[1] = RowState{L"\u0418\u0433\u0440\u0430", L"", false, 2, 408, true};
  for (int i = 2; i < kRowCount; ++i) expected[i].visible = false;
  EXPECT_EQ(Rows(), expected);
}

TEST_F(CreationSequence, LongHintAndCaptionCutTo2047Characters) {
  const std::string longText = Repeated(3000);
  launcher_.Write(L"start.ini", "[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=" + longText +
                                    "\r\nHint=" + longText + "\r\n");
  Create(L"launcher.exe");
  EXPECT_EQ(form_->lProg[0]->Caption(), RepeatedWide(2047));
  EXPECT_EQ(form_->lProg[0]->Hint(), RepeatedWide(2047));
}

// --- The automatic launch is armed by argument 2 ---------------------------

struct TimerCase {
  const char* label;
  std::wstring commandLine;
  bool armed;
  int terminated;
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.label; }

class AutomaticLaunchTimer : public CreationSequence, public testing::WithParamInterface<TimerCase> {};

TEST_P(AutomaticLaunchTimer, IsArmedOnlyByASecondArgument) {
  launcher_.Write(L"start.ini", TwelveEntries("3"));
  launcher_.Write(L"autre.ini", TwelveEntries("3"));
  TfMain& form = Create(GetParam().commandLine);
  EXPECT_EQ(form.tmrRunProgram.Enabled(), GetParam().armed);
  EXPECT_EQ(wired_.application.terminated, GetParam().terminated);
  ExpectLaunchedListCreatedEmpty();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AutomaticLaunchTimer,
    testing::Values(TimerCase{"FileAndEntry", L"launcher.exe autre.ini 2", true, 0},
                    TimerCase{"AnyTextArms", L"launcher.exe autre.ini x", true, 0},
                    TimerCase{"FileOnly", L"launcher.exe autre.ini", false, 0},
                    TimerCase{"NoArguments", L"launcher.exe", false, 0},
                    // The empty pair counts for nothing: "2" becomes the file name.
                    TimerCase{"EmptyQuotesThenEntry", L"launcher.exe \"\" 2", false, 1},
                    // The end request does not stop the rest of the sequence.
                    TimerCase{"MissingFileStillArms", L"launcher.exe absent.ini 2", true, 1}),
    [](const testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.label); });

}  // namespace
