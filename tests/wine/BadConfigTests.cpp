// Damaged, huge and odd configuration files, read through the creation
// sequence by the real readers (the system's, and ours for UTF-8 files): the
// menu still comes up with the defaults and the rows the file allows. Each
// case also prints how long FormCreate took next to the example menu's time
// (a figure, never a verdict).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Fakes.h"
#include "tests/support/ModuleState.h"
#include "RowState.h"
#include "TempFolder.h"
#include "platform/DecodingProfileReader.h"
#include "platform/win32/Win32FileBytes.h"
#include "platform/win32/Win32Operations.h"
#include "ui/uMain.h"

namespace {

const std::wstring kDefaultTitle = L"S\u00e9lectionner l'action \u00e0 effectuer";

// The rows of a menu whose first `filled` rows read `captions[i]` and
// `hints[i]`, placed `step` apart; a count below ten hides the others.
std::vector<RowState> MenuRows(int count, int step, const std::vector<std::wstring>& captions,
                               const std::vector<std::wstring>& hints) {
  std::vector<RowState> rows = DesignRows();
  for (int n = 1; n <= kRowCount; ++n) {
    RowState& row = rows[n - 1];
    if (n <= static_cast<int>(captions.size()))
      row = RowState{captions[n - 1], hints[n - 1], !hints[n - 1].empty(), n, 288 + (n - 1) * step, true};
    else if (count <= 9)
      row.visible = false;
  }
  return rows;
}

// Entries as the well-formed files below write them (0xE9 is "é" in the ANSI
// code page); odd entries have a tip, even ones none.
std::string EntrySection(int n) {
  const std::string number = std::to_string(n);
  std::string section = "[Programme_" + number + "]\r\nTitre=Entr\xE9" "e " + number + "\r\n";
  if (n % 2) section += "Hint=Aide " + number + "\r\n";
  return section + "Action=setup" + number + ".exe /S\r\n";
}

std::vector<std::wstring> EntryCaptions(int filled) {
  std::vector<std::wstring> captions;
  for (int n = 1; n <= filled; ++n) captions.push_back(L"Entr\u00e9e " + std::to_wstring(n));
  return captions;
}

std::vector<std::wstring> EntryHints(int filled) {
  std::vector<std::wstring> hints;
  for (int n = 1; n <= filled; ++n) hints.push_back(n % 2 ? L"Aide " + std::to_wstring(n) : L"");
  return hints;
}

// A small well-formed menu of two entries, titled "Menu valide".
std::string TwoEntryMenu() {
  return "[Application]\r\nTitre=Menu valide\r\nNbProgs=2\r\n" + EntrySection(1) + EntrySection(2);
}

std::vector<RowState> TwoEntryRows() { return MenuRows(2, 120, EntryCaptions(2), EntryHints(2)); }

// The example menu shipped with the launcher (examples/start.ini), the
// yardstick for the times printed.
const char kExampleMenu[] =
    "; Example menu: the launcher reads this file (start.ini) from its own folder.\r\n"
    "[Application]\r\nTitre=S\xE9lectionner l'action \xE0 effectuer\r\nNbProgs=4\r\n\r\n"
    "[Programme_1]\r\nTitre=Installer l'application de &d\xE9monstration\r\n"
    "Hint=Lance demo\\setup.exe en mode silencieux\r\nAction=demo\\setup.exe /S\r\n\r\n"
    "[Programme_2]\r\nTitre=Lire le guide d'installation\r\nHint=Ouvre le guide dans le navigateur\r\n"
    "Action=.\\docs\\guide.html\r\n\r\n"
    "[Programme_3]\r\nTitre=Site du projet\r\nAction=https://example.org/\r\n\r\n"
    "[Programme_4]\r\nTitre=Outils && utilitaires (32 ou 64 bits)\r\nHint=Action64 est choisie sur Windows 64 bits\r\n"
    "Action=demo\\setup.exe /32\r\nAction64=demo\\setup.exe /64\r\n";

// Bytes from a fixed seed: the same garbage on every run. About one byte in
// eight is NUL; none starts a byte-order mark.
std::string Garbage(std::size_t size) {
  std::mt19937 generator(20240611u);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    const int value = byte(generator);
    c = static_cast<char>(value % 8 == 0 ? 0 : value);
  }
  bytes[0] = 'G';
  return bytes;
}

std::string Letters(std::size_t length) {
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

std::wstring WideLetters(std::size_t length) {
  const std::string narrow = Letters(length);
  return std::wstring(narrow.begin(), narrow.end());
}

// Dates a file a day back. Wine reads a profile file written in the last
// moments again at every read, which no launcher folder sees at start-up.
void AgeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot open " << testing::PrintToString(path);
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER when{};
  when.LowPart = now.dwLowDateTime;
  when.HighPart = now.dwHighDateTime;
  when.QuadPart -= 24ull * 3600 * 10000000;  // 100 ns units
  const FILETIME dated{when.LowPart, when.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &dated));
  CloseHandle(file);
}

// The same text saved as UTF-8 (the cases only use Latin-1), with the mark,
// so even a file of ASCII is ours to read.
std::string Utf8FromLatin1(const std::string& latin1) {
  std::string out = "\xEF\xBB\xBF";
  for (char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | b >> 6);
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

struct BadConfigCase {
  const char* label;
  std::string (*bytes)();
  std::wstring title;
  std::vector<RowState> (*rows)();
};

// A case as the system reader sees it (ANSI bytes), or saved as UTF-8 and
// read by our decoding reader, as the launcher reads such files.
struct ReaderCase {
  BadConfigCase file;
  bool utf8 = false;
};

void PrintTo(const ReaderCase& c, std::ostream* out) { *out << (c.utf8 ? "Utf8" : "") << c.file.label; }

class BadConfiguration : public testing::TestWithParam<ReaderCase> {
protected:
  void SetUp() override { ResetModuleState(); }
  void TearDown() override { ResetModuleState(); }

  // Runs FormCreate on a fresh window for argument 1 `iniName` and returns
  // how long it took.
  std::chrono::duration<double, std::milli> TimedCreate(const std::wstring& iniName) {
    ResetModuleState();
    form_ = std::make_unique<TfMain>(wired_.services, CommandLine(L"launcher.exe " + iniName));
    const auto start = std::chrono::steady_clock::now();
    form_->FormCreate();
    return std::chrono::steady_clock::now() - start;
  }

  std::vector<RowState> Rows() const { return RowsOf(*form_); }

  TempFolder launcher_{L"badconfig"};
  Win32Operations operations_;
  Win32FileBytes fileBytes_;
  DecodingProfileReader decoding_{fileBytes_, operations_};
  CountingProfileReader profile_{GetParam().utf8 ? static_cast<IProfileReader&>(decoding_) : operations_};
  FormServices wired_{operations_, profile_, launcher_ / L"launcher.exe"};
  std::unique_ptr<TfMain> form_;
};

TEST_P(BadConfiguration, ShowsTheDefaultsAndTheRowsTheFileAllows) {
  const BadConfigCase& c = GetParam().file;
  const std::string bytes = c.bytes();
  // The example is read twice, from two files: the first read pays for
  // what any first profile read in a process costs, the second is the
  // figure, a first read of its file like the case's own.
  launcher_.Write(L"exemple-1.ini", kExampleMenu);
  launcher_.Write(L"exemple-2.ini", kExampleMenu);
  launcher_.Write(L"start.ini", GetParam().utf8 ? Utf8FromLatin1(bytes) : bytes);
  for (const wchar_t* name : {L"exemple-1.ini", L"exemple-2.ini", L"start.ini"}) AgeFile(launcher_ / name);
  TimedCreate(L"exemple-1.ini");
  const auto example = TimedCreate(L"exemple-2.ini");
  ASSERT_EQ(form_->lTitre.Caption(), kDefaultTitle);
  ASSERT_EQ(wired_.application.terminated, 0);

  const auto elapsed = TimedCreate(L"start.ini");

  EXPECT_EQ(wired_.application.terminated, 0) << "the file exists: the menu stays";
  EXPECT_TRUE(wired_.messages.shown.empty());
  if (c.title.size() > 60)
    EXPECT_TRUE(form_->lTitre.Caption() == c.title)
        << "title of " << form_->lTitre.Caption().size() << " characters, expected " << c.title.size();
  else
    EXPECT_EQ(form_->lTitre.Caption(), c.title);
  EXPECT_EQ(Rows(), c.rows());
  ASSERT_NE(uMain::LaunchedList, nullptr);
  EXPECT_TRUE(uMain::LaunchedList->Items().empty());
  EXPECT_FALSE(form_->tmrRunProgram.Enabled());

  std::printf("[ figures  ] %s%s: FormCreate %.2f ms, example menu %.2f ms (%.1fx)\n", GetParam().utf8 ? "UTF-8 " : "",
              c.label, elapsed.count(),
              example.count(), elapsed.count() / example.count());
  RecordProperty("FormCreateMicroseconds", static_cast<int>(elapsed.count() * 1000));
  RecordProperty("ExampleMicroseconds", static_cast<int>(example.count() * 1000));
}

const BadConfigCase kCases[] = {

        BadConfigCase{"EmptyFile", [] { return std::string(); }, kDefaultTitle, DesignRows},
        BadConfigCase{"BinaryGarbage", [] { return Garbage(64 * 1024); }, kDefaultTitle, DesignRows},
        // Whatever follows the menu cannot undo what was read first.
        BadConfigCase{"GarbageAfterAValidMenu", [] { return TwoEntryMenu() + Garbage(64 * 1024); }, L"Menu valide",
                      TwoEntryRows},
        BadConfigCase{"OneMegabyteLineBeforeTheMenu",
                      [] { return std::string(1024 * 1024, 'x') + "\r\n" + TwoEntryMenu(); }, L"Menu valide",
                      TwoEntryRows},
        // One line, no section: nothing the launcher asks for.
        BadConfigCase{"OneMegabyteWithoutLineBreak", [] { return "Titre=" + Letters(1024 * 1024); }, kDefaultTitle,
                      DesignRows},
        // A 2048-character buffer: the first 2047 characters are seen.
        BadConfigCase{"HundredThousandCharacterValues",
                      [] {
                        const std::string value = Letters(100000);
                        return "[Application]\r\nTitre=" + value + "\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=" +
                               value + "\r\nHint=" + value + "\r\n";
                      },
                      WideLetters(2047),
                      [] { return MenuRows(1, 0, {WideLetters(2047)}, {WideLetters(2047)}); }},
        // Written last to first, so each row's section is far down the file;
        // 60 pixels a row for 10,000 entries.
        BadConfigCase{"TenThousandSections",
                      [] {
                        std::string ini;
                        for (int n = 10000; n >= 1; --n) ini += EntrySection(n) + "\r\n";
                        return ini + "[Application]\r\nTitre=Dix mille\r\nNbProgs=10000\r\n";
                      },
                      L"Dix mille", [] { return MenuRows(10000, 60, EntryCaptions(10), EntryHints(10)); }},
        BadConfigCase{"NbProgsLargestInteger",
                      [] {
                        std::string ini = "[Application]\r\nTitre=Maximum\r\nNbProgs=2147483647\r\n";
                        for (int n = 1; n <= 12; ++n) ini += EntrySection(n);
                        return ini;
                      },
                      L"Maximum", [] { return MenuRows(2147483647, 60, EntryCaptions(10), EntryHints(10)); }},
        BadConfigCase{"NbProgsSmallestInteger",
                      [] { return "[Application]\r\nTitre=Minimum\r\nNbProgs=-2147483648\r\n" + EntrySection(1); },
                      L"Minimum", DesignRows},
        // Eight hexadecimal digits above 7FFFFFFF: -1, so no row is touched.
        BadConfigCase{"NbProgsHexadecimalMinusOne",
                      [] { return "[Application]\r\nTitre=Moins un\r\nNbProgs=0xFFFFFFFF\r\n" + EntrySection(1); },
                      L"Moins un", DesignRows},
        // The first of two sections and the first of two keys count.
        BadConfigCase{"DuplicateSectionsAndKeys",
                      [] {
                        return std::string("[Application]\r\nTitre=Premier\r\nNbProgs=2\r\nTitre=Doublon\r\n"
                                           "NbProgs=7\r\n"
                                           "[Programme_1]\r\nTitre=Un\r\nHint=Aide un\r\nTitre=Un bis\r\n"
                                           "[Programme_2]\r\nTitre=Deux\r\n"
                                           "[application]\r\nTitre=Second\r\nNbProgs=5\r\n"
                                           "[PROGRAMME_1]\r\nTitre=Un ter\r\nHint=Autre aide\r\n"
                                           "[Programme_2]\r\nTitre=Deux bis\r\nHint=Aide deux\r\n");
                      },
                      L"Premier", [] { return MenuRows(2, 120, {L"Un", L"Deux"}, {L"Aide un", L""}); }},
        // Entry numbers are written without leading zeros: "Programme_01"
        // is not entry 1's section, whose row then has an empty caption.
        BadConfigCase{"LeadingZeroInSectionName",
                      [] {
                        return std::string("[Application]\r\nTitre=Z\xE9ro\r\nNbProgs=2\r\n"
                                           "[Programme_01]\r\nTitre=Z\xE9ro un\r\nHint=Aide z\xE9ro un\r\n"
                                           "[Programme_2]\r\nTitre=Deux\r\n");
                      },
                      L"Z\u00e9ro", [] { return MenuRows(2, 120, {L"", L"Deux"}, {L"", L""}); }}};

// Every case twice: as the system reader reads it, and saved as UTF-8 for
// our reader.
std::vector<ReaderCase> AllCases() {
  std::vector<ReaderCase> cases;
  for (bool utf8 : {false, true})
    for (const BadConfigCase& c : kCases) cases.push_back({c, utf8});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, BadConfiguration, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                           return std::string(info.param.utf8 ? "Utf8" : "") + info.param.file.label;
                         });


}  // namespace
