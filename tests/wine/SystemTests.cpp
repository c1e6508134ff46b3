// Environment, OEM text, the WOW64 query, the module path, shell open and the
// hidden run.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "TempFolder.h"
#include "platform/win32/Win32Operations.h"

namespace {

// --- Environment ------------------------------------------------------------

class Environment : public testing::Test {
protected:
  void TearDown() override { SetEnvironmentVariableW(kName, nullptr); }
  static constexpr const wchar_t* kName = L"WINOPS_TEST_FOLDER";
  Win32Operations operations_;
};

TEST_F(Environment, SetVariableGivesItsValue) {
  ASSERT_TRUE(SetEnvironmentVariableW(kName, L"C:\\Users\\Jean Dupont\\Temp"));
  EXPECT_EQ(operations_.Get(kName), std::optional<std::wstring>(L"C:\\Users\\Jean Dupont\\Temp"));
}

TEST_F(Environment, UnsetVariableIsNothing) {
  SetEnvironmentVariableW(kName, nullptr);
  EXPECT_EQ(operations_.Get(kName), std::nullopt);
}

TEST_F(Environment, SetButEmptyVariableIsAnEmptyValue) {
  // Wine keeps "NAME=" as a variable of empty value and reports a size of
  // one (the terminator) for it (measured); the logic then finds it empty.
  ASSERT_TRUE(SetEnvironmentVariableW(kName, L""));
  EXPECT_EQ(operations_.Get(kName), std::optional<std::wstring>(L""));
}

TEST_F(Environment, NamesIgnoreCase) {
  ASSERT_TRUE(SetEnvironmentVariableW(kName, L"D:\\Temp\\"));
  EXPECT_EQ(operations_.Get(L"winops_test_folder"), std::optional<std::wstring>(L"D:\\Temp\\"));
  EXPECT_EQ(operations_.Get(L"WinOps_Test_Folder"), std::optional<std::wstring>(L"D:\\Temp\\"));
}

TEST_F(Environment, ValuesOutsideTheAnsiCodePageAndLongValuesComeWhole) {
  std::wstring value = L"C:\\Users\\\u0141ukasz\\";
  while (value.size() < 5000) value += L"dossier\\";
  ASSERT_TRUE(SetEnvironmentVariableW(kName, value.c_str()));
  EXPECT_EQ(operations_.Get(kName), std::optional<std::wstring>(value));
}

TEST_F(Environment, TempIsSetUnderWine) {
  const std::optional<std::wstring> temp = operations_.Get(L"TEMP");
  ASSERT_TRUE(temp.has_value());
  EXPECT_FALSE(temp->empty());
}

// --- OEM text ---------------------------------------------------------------

struct OemCase {
  const char* label;
  std::wstring text;
  std::optional<std::string> oem;
};

void PrintTo(const OemCase& c, std::ostream* out) { *out << c.label; }

class OemText : public testing::TestWithParam<OemCase> {
protected:
  Win32Operations operations_;
};

TEST_P(OemText, ConvertsOnlyExactForms) {
  // The C.UTF-8 locale of the test run gives the OEM code page 437.
  ASSERT_EQ(GetOEMCP(), 437u);
  EXPECT_EQ(operations_.ToOem(GetParam().text), GetParam().oem);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage437, OemText,
    testing::Values(OemCase{"Empty", L"", std::string()},
                    OemCase{"Ascii", L"If exist \"C:\\Setup\\setup.exe\" Goto 1", "If exist \"C:\\Setup\\setup.exe\" Goto 1"},
                    OemCase{"EAcute", L"\u00e9", "\x82"},
                    OemCase{"AccentedPath", L"C:\\Install\u00e9\\setup.exe", "C:\\Install\x82\\setup.exe"},
                    OemCase{"CCedillaAndUUmlaut", L"\u00e7\u00fc", "\x87\x81"},
                    OemCase{"EuroSignAbsent", L"\u20ac", std::nullopt},
                    OemCase{"LStrokeAbsent", L"C:\\\u0141\u00f3d\u017a\\setup.exe", std::nullopt},
                    // A best-fit mapping would give a plain "a": not the same text.
                    OemCase{"NoBestFit", L"\u0101", std::nullopt},
                    OemCase{"CapitalEAcute", L"\u00c9", std::string("\x90")}),
    [](const testing::TestParamInfo<OemCase>& info) { return std::string(info.param.label); });

// --- WOW64 and the module path ------------------------------------------------

TEST(ProcessQueries, ThirtyTwoBitProcessUnder64BitWineIsWow64) {
  Win32Operations operations;
  EXPECT_EQ(operations.QueryCurrentProcess(), Wow64Answer::Yes);
}

TEST(ProcessQueries, ModulePathIsThisExecutable) {
  Win32Operations operations;
  const std::wstring path = operations.ModulePath();
  const std::wstring name = L"wine_tests.exe";
  ASSERT_GT(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  EXPECT_EQ(path[path.size() - name.size() - 1], L'\\');
  EXPECT_TRUE(operations.FileExists(path));
}

// --- Shell open -------------------------------------------------------------

TEST(ShellOpen, HandsBackTheShellsResult) {
  TempFolder folder;
  Win32Operations operations;
  EXPECT_EQ(operations.Open(folder / L"absent.pdf", L"", folder.Path()), SE_ERR_FNF);
  // Wine 8 registers no handler for this extension (measured).
  folder.Write(L"notes.winops", "x");
  EXPECT_EQ(operations.Open(folder / L"notes.winops", L"", folder.Path()), SE_ERR_NOASSOC);
}

// --- Hidden run -------------------------------------------------------------

// Polls for `path` to hold a complete last line, for at most ten seconds.
bool WaitForLine(const std::wstring& path, std::string& content) {
  const ULONGLONG deadline = GetTickCount64() + 10000;
  do {
    if (ReadWholeFile(path, content) && !content.empty() && content.back() == '\n') return true;
    Sleep(20);
  } while (GetTickCount64() < deadline);
  return false;
}

std::string Narrow(const std::wstring& ascii) { return std::string(ascii.begin(), ascii.end()); }

class HiddenRun : public testing::Test {
protected:
  // A blank in the folder: an unquoted path would be cut there.
  TempFolder folder_{L"run hidden"};
  Win32Operations operations_;
};

TEST_F(HiddenRun, QuotedBatchPathWithABlankRunsWithoutWaitingForIt) {
  const std::string dir = Narrow(folder_.Path());
  // The script waits for "go", which the test writes only once RunHidden
  // has returned; the counter ends a script that nobody releases.
  folder_.Write(L"start me.bat", "@echo off\r\n"
                                 "set n=0\r\n"
                                 ":wait\r\n"
                                 "if exist \"" + dir + "go\" goto done\r\n"
                                 "set /a n=n+1\r\n"
                                 "if %n% lss 200000 goto wait\r\n"
                                 ":done\r\n"
                                 "echo ok> \"" + dir + "marker\"\r\n"
                                 "exit\r\n");
  EXPECT_EQ(operations_.RunHidden(L"\"" + (folder_ / L"start me.bat") + L"\""), 33u);
  EXPECT_EQ(GetFileAttributesW((folder_ / L"marker").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the script ran before RunHidden returned";
  folder_.Write(L"go", "");
  std::string marker;
  ASSERT_TRUE(WaitForLine(folder_ / L"marker", marker));
  EXPECT_EQ(marker, "ok\r\n");
}

TEST_F(HiddenRun, StartedProgramIsAskedToHideItsWindow) {
  Win32Operations operations;
  const std::wstring command =
      L"\"" + operations.ModulePath() + L"\" --startup-probe \"" + (folder_ / L"probe.txt") + L"\"";
  EXPECT_EQ(operations_.RunHidden(command), 33u);
  std::string probe;
  ASSERT_TRUE(WaitForLine(folder_ / L"probe.txt", probe));
  EXPECT_EQ(probe, "flags=1 show=0\r\n");
}

TEST_F(HiddenRun, MissingProgramGivesWinExecErrorCodes) {
  EXPECT_EQ(operations_.RunHidden(L"\"" + (folder_ / L"absent.exe") + L"\""),
            static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
  // Wine reports a missing folder as a missing file too (measured).
  EXPECT_EQ(operations_.RunHidden(L"\"" + (folder_ / L"absent\\setup.exe") + L"\""),
            static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
