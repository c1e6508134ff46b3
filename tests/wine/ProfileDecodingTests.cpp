// Configuration files as today's editors save them, read from real files
// through the launcher's reader: UTF-8 decoded here, ANSI and UTF-16 by the
// system reader, the same text either way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Fakes.h"
#include "tests/support/ModuleState.h"
#include "TempFolder.h"
#include "platform/DecodingProfileReader.h"
#include "platform/win32/Win32FileBytes.h"
#include "platform/win32/Win32Operations.h"
#include "ui/uMain.h"

namespace {

// One menu written with the rules a reader must keep: names in another
// case, blanks and tabs, quotes, a duplicate key, a repeated section, a
// comment after a value, a comment line.
const std::wstring kMenu =
    L"; Menu d'installation\r\n"
    L"[APPLICATION]\r\n"
    L"Titre = Install\u00e9 \r\n"
    L"NbProgs=2\r\n"
    L"[Programme_1]\r\n"
    L"titre\t=\tD\u00e9marrer\r\n"
    L"Hint=\"  Aide \u00e0 l'\u00e9cran \u20ac  \"\r\n"
    L"Action=setup.exe /S ;silencieux\r\n"
    L"Titre=Doublon\r\n"
    L"[Programme_2]\r\n"
    L"Titre='Ouvrir le guide'\r\n"
    L"[programme_1]\r\n"
    L"Action64=cach\u00e9e\r\n";

struct Question {
  const wchar_t* section;
  const wchar_t* key;
  std::wstring answer;
};

const Question kQuestions[] = {
    {L"Application", L"Titre", L"Install\u00e9"},
    {L"Application", L"NbProgs", L"2"},
    {L"Programme_1", L"Titre", L"D\u00e9marrer"},
    {L"Programme_1", L"Hint", L"  Aide \u00e0 l'\u00e9cran \u20ac  "},
    {L"Programme_1", L"Action", L"setup.exe /S ;silencieux"},
    {L"Programme_2", L"Titre", L"Ouvrir le guide"},
    {L"Programme_1", L"Action64", L"<absent>"},  // only in the repeated section
    {L"Programme_3", L"Titre", L"<absent>"},
};

class EncodedFiles : public testing::Test {
protected:
  TempFolder folder_{L"encodings"};
  Win32Operations operations_;
  Win32FileBytes fileBytes_;
  DecodingProfileReader reader_{fileBytes_, operations_};
};

TEST_F(EncodedFiles, EveryEncodingGivesTheSameText) {
  const struct {
    const char* label;
    std::string bytes;
  } files[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf8(kMenu)},
      {"UTF-8 without mark", Utf8(kMenu)},
      {"ANSI", Cp1252(kMenu)},
      {"UTF-16 LE with mark", Utf16LeWithBom(kMenu)},
  };
  for (const auto& file : files) {
    folder_.Write(L"start.ini", file.bytes);
    for (const Question& q : kQuestions)
      EXPECT_EQ(reader_.ReadString(folder_ / L"start.ini", q.section, q.key, L"<absent>"), q.answer)
          << file.label << ": [" << testing::PrintToString(std::wstring(q.section)) << "] "
          << testing::PrintToString(std::wstring(q.key));
  }
}

// Which values stood in double quotes, as the file was written, in every
// encoding: the system reader gives the value without them, the decoding
// reader tells that it did.
TEST_F(EncodedFiles, EveryEncodingTellsWhereDoubleQuotesWereDropped) {
  const std::wstring menu =
      L"[Programme_1]\r\n"
      L"Action=\"office\\setup.exe\" /S /DIR=\"C:\\Program Files\\\u00e9t\u00e9\"\r\n"
      L"Action64=\"setup.exe\" /S\r\n"
      L"Titre='Ouvrir'\r\n"
      L"Hint=\"Aide\"\r\n"
      L"[Programme_2]\r\n"
      L"Action=setup.exe /D=\"x\"\r\n";
  const struct {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    bool dropped;
  } values[] = {
      {L"Programme_1", L"Action", L"office\\setup.exe\" /S /DIR=\"C:\\Program Files\\\u00e9t\u00e9", true},
      {L"Programme_1", L"Action64", L"\"setup.exe\" /S", false},
      {L"Programme_1", L"Titre", L"Ouvrir", false},
      {L"Programme_1", L"Hint", L"Aide", true},
      {L"Programme_2", L"Action", L"setup.exe /D=\"x\"", false},
      {L"Programme_3", L"Action", L"", false},
  };
  const struct {
    const char* label;
    std::string bytes;
  } files[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf8(menu)},
      {"ANSI", Cp1252(menu)},
      {"UTF-16 LE with mark", Utf16LeWithBom(menu)},
  };
  for (const auto& file : files) {
    folder_.Write(L"start.ini", file.bytes);
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(file.label) + ": " + testing::PrintToString(std::wstring(v.key)));
      EXPECT_EQ(reader_.ReadString(folder_ / L"start.ini", v.section, v.key, L""), v.value);
      EXPECT_EQ(reader_.DroppedDoubleQuotes(folder_ / L"start.ini", v.section, v.key), v.dropped);
    }
  }
}

// A NUL inside a value: the system reader (which reads the UTF-16 file)
// hands out the text before it, and the launcher's own reader (the UTF-8
// files) does the same, so the existence test, the split and the shell all
// see that text.
TEST_F(EncodedFiles, ANulEndsAValueForBothReaders) {
  using namespace std::string_literals;
  const std::wstring menu = L"[Programme_1]\r\n"
                            L"Action=probe.exe\0 canary.exe /S\r\n"
                            L"Action64= pro \0x \r\n"
                            L"Titre=\"Ou\0vrir\"\r\n"
                            L"Hint\0x=aide\r\n"
                            L"[Programme_2]\r\n"
                            L"Action=apr\u00e8s\r\n"s;
  const struct {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  } values[] = {
      {L"Programme_1", L"Action", L"probe.exe"},
      {L"Programme_1", L"Action64", L"pro "},
      {L"Programme_1", L"Titre", L"\"Ou"},
      {L"Programme_1", L"Hint", L"aide"},
      {L"Programme_2", L"Action", L"apr\u00e8s"},
  };
  const struct {
    const char* label;
    std::string bytes;
  } files[] = {
      {"UTF-16 LE with mark, the system reader", Utf16LeWithBom(menu)},
      {"UTF-8 with mark", "\xEF\xBB\xBF" + Utf8(menu)},
      {"UTF-8 without mark", Utf8(menu)},
  };
  for (const auto& file : files) {
    folder_.Write(L"start.ini", file.bytes);
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(file.label) + ": " + testing::PrintToString(std::wstring(v.key)));
      EXPECT_EQ(reader_.ReadString(folder_ / L"start.ini", v.section, v.key, L"<absent>"), v.value);
    }
  }
  folder_.Write(L"start.ini", Utf16LeWithBom(menu));
  EXPECT_EQ(operations_.ReadString(folder_ / L"start.ini", L"Programme_1", L"Action", L""), L"probe.exe");
}

TEST_F(EncodedFiles, Utf8WithoutMarkIsNoLongerReadAsAnsi) {
  folder_.Write(L"start.ini", Utf8(L"[Application]\r\nTitre=Install\u00e9\r\n"));
  // The system reader alone sees the two bytes of "é" as two ANSI letters.
  EXPECT_EQ(operations_.ReadString(folder_ / L"start.ini", L"Application", L"Titre", L""), L"Install\u00c3\u00a9");
  EXPECT_EQ(reader_.ReadString(folder_ / L"start.ini", L"Application", L"Titre", L""), L"Install\u00e9");
}

TEST_F(EncodedFiles, MissingFileGivesTheDefault) {
  EXPECT_EQ(reader_.ReadString(folder_ / L"absent.ini", L"Application", L"Titre", L"d\u00e9faut"), L"d\u00e9faut");
}

TEST_F(EncodedFiles, WholeFileBytesComeBackExactly) {
  std::string bytes("\xEF\xBB\xBF[A]\r\n\0k=\xFF\r", 12);
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i % 251);  // more than one read
  folder_.Write(L"bytes.ini", bytes);
  EXPECT_EQ(fileBytes_.ReadAll(folder_ / L"bytes.ini"), bytes);
  folder_.Write(L"empty.ini", "");
  EXPECT_EQ(fileBytes_.ReadAll(folder_ / L"empty.ini"), std::string());
  EXPECT_EQ(fileBytes_.ReadAll(folder_ / L"absent.ini"), std::nullopt);
  folder_.MakeFolder(L"dossier");
  EXPECT_EQ(fileBytes_.ReadAll(folder_ / L"dossier"), std::nullopt);
}

TEST_F(EncodedFiles, AFileAnEditorHoldsOpenIsStillRead) {
  folder_.Write(L"start.ini", Utf8(L"[A]\r\nk=ouvert \u00e9\r\n"));
  const std::wstring path = folder_ / L"start.ini";
  const HANDLE editor = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(editor, INVALID_HANDLE_VALUE);
  EXPECT_EQ(reader_.ReadString(path, L"A", L"k", L""), L"ouvert \u00e9");
  CloseHandle(editor);
}

// Records shell requests instead of making them: the script is written to
// disk for real, but not run.
class RecordingShell final : public IShell {
public:
  std::intptr_t Open(const std::wstring& file, const std::wstring& parameters, const std::wstring&) override {
    opened.push_back(file + L"|" + parameters);
    return 42;
  }
  std::uint32_t RunHidden(const std::wstring& commandLine) override {
    hiddenRuns.push_back(commandLine);
    return 33;
  }
  std::vector<std::wstring> opened, hiddenRuns;
};

class Utf8Menu : public testing::Test {
protected:
  void SetUp() override { ResetModuleState(); }
  void TearDown() override { ResetModuleState(); }

  TfMain& Create() {
    form_ = std::make_unique<TfMain>(wired_.services, CommandLine(L"launcher.exe"));
    form_->FormCreate();
    return *form_;
  }

  TempFolder launcher_{L"utf8 menu"};
  Win32Operations operations_;
  Win32FileBytes fileBytes_;
  DecodingProfileReader profile_{fileBytes_, operations_};
  RecordingShell shell_;
  FormServices wired_{operations_, profile_, shell_, launcher_ / L"launcher.exe"};
  std::unique_ptr<TfMain> form_;
};

TEST_F(Utf8Menu, AccentedTitlesShowFromAFileWithoutMark) {
  launcher_.Write(L"start.ini", Utf8(L"[Application]\r\nTitre=Menu d'installation \u00e9t\u00e9\r\nNbProgs=2\r\n"
                                     L"[Programme_1]\r\nTitre=Install\u00e9\r\nHint=Premi\u00e8re \u00e9tape\r\n"
                                     L"[Programme_2]\r\nTitre=D\u00e9marrer\r\n"));
  TfMain& form = Create();
  EXPECT_EQ(wired_.application.terminated, 0);
  EXPECT_EQ(form.lTitre.Caption(), L"Menu d'installation \u00e9t\u00e9");
  EXPECT_EQ(form.lProg[0]->Caption(), L"Install\u00e9");
  EXPECT_EQ(form.lProg[0]->Hint(), L"Premi\u00e8re \u00e9tape");
  EXPECT_TRUE(form.lProg[0]->ShowHint());
  EXPECT_EQ(form.lProg[0]->EntryNumber(), 1);
  EXPECT_EQ(form.lProg[1]->Caption(), L"D\u00e9marrer");
  EXPECT_EQ(form.lProg[1]->EntryNumber(), 2);
  EXPECT_FALSE(form.lProg[2]->Visible());
}

TEST_F(Utf8Menu, AQuotedAccentedTargetWithBlanksIsStartedThroughTheScript) {
  launcher_.Write(L"Mes outils\\Install\u00e9.exe", "MZ");
  launcher_.Write(L"start.ini", Utf8(L"[Application]\r\nNbProgs=1\r\n[Programme_1]\r\nTitre=Outils\r\n"
                                     L"Action=\"Mes outils\\Install\u00e9.exe\" /S /D=C:\\Outils\r\n"));
  TfMain& form = Create();
  form.lProg_Click(*form.lProg[0]);

  EXPECT_TRUE(wired_.messages.shown.empty()) << testing::PrintToString(wired_.messages.shown);
  const std::wstring script = launcher_ / L"Mes outils\\launcher.bat";
  ASSERT_EQ(shell_.hiddenRuns, (std::vector<std::wstring>{L"\"" + script + L"\""}));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(script, bytes));
  // cmd reads the script in the OEM code page (437 here): "é" is 0x82.
  std::string target;
  for (wchar_t c : launcher_ / L"Mes outils\\Install\u00e9.exe") target += c == L'\u00e9' ? '\x82' : static_cast<char>(c);
  const std::size_t line4 = bytes.find(":1\r\n") + 4;
  EXPECT_EQ(bytes.substr(line4, bytes.find("\r\n", line4) - line4), "\"" + target + "\" /S /D=C:\\Outils");
  EXPECT_EQ(uMain::LaunchedList->Items(), (std::vector<std::wstring>{L"1"}));
}

}  // namespace
