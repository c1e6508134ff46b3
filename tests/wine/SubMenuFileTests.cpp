// A menu opened from a row, read from a real file by the creation
// sequence's rules: through the system's profile reader (ANSI, UTF-16) and
// through the launcher's reader (which decodes UTF-8 itself); title, rows,
// the design rows, more than ten entries. "Retour" then shows the starting
// menu as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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

// The starting menu: ten entries with tips, the tenth opening the other file.
std::string StartMenu(const std::wstring& subMenu) {
  std::wstring ini = L"[Application]\r\nTitre=D\u00e9part\r\nNbProgs=10\r\n";
  for (int n = 1; n <= 10; ++n)
    ini += L"[Programme_" + std::to_wstring(n) + L"]\r\nTitre=D\u00e9part " + std::to_wstring(n) + L"\r\nHint=Aide\r\n";
  ini += L"Menu=" + subMenu + L"\r\n";
  return Cp1252(ini);
}

// A menu file's text: `count` is NbProgs as written (none when empty), then
// twelve sections, odd ones with a tip.
std::wstring MenuText(const std::wstring& title, const std::wstring& count) {
  std::wstring ini = L"[Application]\r\n";
  if (!title.empty()) ini += L"Titre=" + title + L"\r\n";
  if (!count.empty()) ini += L"NbProgs=" + count + L"\r\n";
  ini += L"Skin=ailleurs.bmp\r\n";
  for (int n = 1; n <= 12; ++n) {
    ini += L"[Programme_" + std::to_wstring(n) + L"]\r\nTitre=Pilote \u00e9t\u00e9 " + std::to_wstring(n) + L"\r\n";
    if (n % 2) ini += L"Hint=Aide \u00e0 " + std::to_wstring(n) + L"\r\n";
  }
  return ini;
}

// The rows a menu of `count` entries shows, filled from MenuText.
std::vector<RowState> Filled(int count, const std::vector<int>& tops) {
  std::vector<RowState> rows = DesignRows();
  for (int n = 1; n <= kRowCount; ++n) {
    RowState& row = rows[n - 1];
    const std::wstring hint = n % 2 ? L"Aide \u00e0 " + std::to_wstring(n) : L"";
    if (n <= static_cast<int>(tops.size()))
      row = RowState{L"Pilote \u00e9t\u00e9 " + std::to_wstring(n), hint, !hint.empty(), n, tops[n - 1], true};
    else if (count <= 9)
      row.visible = false;
  }
  return rows;
}

struct Encoding {
  const char* name;
  std::function<std::string(const std::wstring&)> bytes;
  bool systemReads;  // the system's reader gets its accents right
};

const Encoding kEncodings[] = {
    {"ANSI", Cp1252, true},
    {"UTF-16 with mark", Utf16LeWithBom, true},
    {"UTF-8 with mark", [](const std::wstring& text) { return "\xEF\xBB\xBF" + Utf8(text); }, false},
    {"UTF-8 without mark", Utf8, false},
};

struct Content {
  const char* name;
  std::wstring title, count;
  std::wstring shownTitle;
  std::vector<RowState> rows;
};

std::vector<Content> Contents() {
  return {
      {"three entries", L"Pilotes r\u00e9seau", L"3", L"Pilotes r\u00e9seau", Filled(3, {288, 378, 468})},
      {"ten in hexadecimal", L"Dix", L"0x0A", L"Dix", Filled(10, {288, 332, 376, 420, 464, 508, 552, 596, 640, 684})},
      // Past ten, the rows are spaced as for ten, on the panel.
      {"twelve entries", L"Douze", L"12", L"Douze", Filled(12, {288, 332, 376, 420, 464, 508, 552, 596, 640, 684})},
      {"no title and no count: the design rows", L"", L"", kDefaultTitle, DesignRows()},
      {"count 0: the design rows", L"Z\u00e9ro", L"0", L"Z\u00e9ro", DesignRows()},
  };
}

class SubMenuFile : public testing::Test {
protected:
  void SetUp() override { ResetModuleState(); }
  void TearDown() override { ResetModuleState(); }

  // Starts on start.ini with `reader`, opens row 10's menu, checks what it
  // shows, then comes back.
  void OpenAndReturn(IProfileReader& reader, const std::wstring& name, const std::string& bytes,
                     const Content& expected) {
    launcher_.Write(L"start.ini", StartMenu(name));
    launcher_.Write(name, bytes);
    FormServices wired(operations_, reader, launcher_ / L"launcher.exe");
    TfMain form(wired.services, CommandLine(L"launcher.exe"));
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    form.FitRowsOnPanel();
    const std::vector<RowState> start = RowsOf(form);

    form.lProg_Click(*form.lProg[9]);
    EXPECT_TRUE(wired.messages.shown.empty()) << testing::PrintToString(wired.messages.shown);
    EXPECT_EQ(uMain::IniFileName, name);
    EXPECT_EQ(form.lTitre.Caption(), expected.shownTitle);
    EXPECT_EQ(RowsOf(form), expected.rows);
    EXPECT_EQ(form.SkinPath(), L"");

    form.ToolButton3Click();
    EXPECT_EQ(form.lTitre.Caption(), L"D\u00e9part");
    EXPECT_EQ(RowsOf(form), start);
    ResetModuleState();
  }

  TempFolder launcher_{L"sub menu"};
  Win32Operations operations_;
  Win32FileBytes fileBytes_;
  DecodingProfileReader decoding_{fileBytes_, operations_};
};

TEST_F(SubMenuFile, ReadByTheLaunchersReaderInEveryEncoding) {
  for (const Encoding& encoding : kEncodings)
    for (const Content& content : Contents()) {
      SCOPED_TRACE(std::string(encoding.name) + ", " + content.name);
      OpenAndReturn(decoding_, L"menus\\pilotes.ini", encoding.bytes(MenuText(content.title, content.count)), content);
    }
}

TEST_F(SubMenuFile, ReadByTheSystemsReader) {
  for (const Encoding& encoding : kEncodings) {
    if (!encoding.systemReads) continue;
    for (const Content& content : Contents()) {
      SCOPED_TRACE(std::string(encoding.name) + ", " + content.name);
      OpenAndReturn(operations_, L"pilotes syst\u00e8me.ini", encoding.bytes(MenuText(content.title, content.count)),
                    content);
    }
  }
}

TEST_F(SubMenuFile, AMissingFileNamesTheLauncherFolderJoinedWithTheName) {
  launcher_.Write(L"start.ini", StartMenu(L"menus\\absent.ini"));
  FormServices wired(operations_, decoding_, launcher_ / L"launcher.exe");
  TfMain form(wired.services, CommandLine(L"launcher.exe"));
  form.ImStartup.SetSize(648, 739);
  form.FormCreate();
  const std::vector<RowState> start = RowsOf(form);
  form.lProg_Click(*form.lProg[9]);
  EXPECT_EQ(wired.messages.shown,
            (std::vector<std::wstring>{L"error: Le fichier [" + launcher_.Path() + L"menus\\absent.ini] n'existe pas."}));
  EXPECT_EQ(RowsOf(form), start);
  EXPECT_EQ(uMain::IniFileName, L"start.ini");
  EXPECT_TRUE(uMain::LaunchedList->Items().empty());
}

}  // namespace
