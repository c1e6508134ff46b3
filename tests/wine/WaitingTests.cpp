// The operations of a launch that waits, on the real system: a program
// started directly in a folder and held, its end waited for with the message
// loop running and its exit code; the shell's process; the current folder;
// the log's append; the local time.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "launch/RunLog.h"
#include "platform/win32/ShellFailure.h"
#include "platform/win32/Win32Operations.h"

namespace {

std::wstring Cmd() {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  return std::wstring(system) + L"\\cmd.exe";
}

TEST(Waiting, AProgramStartedDirectlyRunsInItsFolderAndGivesItsOwnCode) {
  TempFolder folder(L"waiting");
  Win32Operations operations;
  const std::wstring cmd = Cmd();
  // It writes its current folder, then ends with 3010.
  const ProgramStart start = operations.StartProgram(
      cmd, L"\"" + cmd + L"\" /c cd > where.txt & exit 3010", folder.Path());
  ASSERT_EQ(start.error, 0u);
  ASSERT_TRUE(start.process);
  EXPECT_NE(start.process->Id(), 0u);
  EXPECT_EQ(start.process->WaitForExit(), std::optional<std::uint32_t>(3010));
  std::string where;
  ASSERT_TRUE(ReadWholeFile(folder / L"where.txt", where));
  EXPECT_EQ(where.substr(0, where.find_first_of("\r\n")) + "\\",
            std::string(folder.Path().begin(), folder.Path().end()));
}

bool dispatched = false;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) dispatched = true;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Waiting, TheWindowIsAnsweredWhileAProgramIsWaitedFor) {
  // A message posted to this thread before the wait is dispatched during it.
  Win32Operations operations;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &CountingProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"WaitingTestWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowW(L"WaitingTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
  ASSERT_TRUE(window);
  PostMessageW(window, WM_APP, 0, 0);
  const std::wstring cmd = Cmd();
  const ProgramStart start = operations.StartProgram(cmd, L"\"" + cmd + L"\" /c exit 7", L"");
  ASSERT_TRUE(start.process);
  EXPECT_EQ(start.process->WaitForExit(), std::optional<std::uint32_t>(7));
  EXPECT_TRUE(dispatched);
  DestroyWindow(window);
}

TEST(Waiting, AProgramThatIsNotThereIsTheSystemsError) {
  Win32Operations operations;
  const ProgramStart start = operations.StartProgram(L"C:\\absent\\setup.exe", L"\"C:\\absent\\setup.exe\"", L"");
  EXPECT_FALSE(start.process);
  EXPECT_TRUE(start.error == ERROR_FILE_NOT_FOUND || start.error == ERROR_PATH_NOT_FOUND) << start.error;
}

TEST(Waiting, TheShellsProcessIsHeldAndWaitedFor) {
  TempFolder folder(L"waiting");
  folder.Write(L"paquet.cmd", "@exit 1603\r\n");
  Win32Operations operations;
  const ShellStart start = operations.StartThroughShell(L"open", folder / L"paquet.cmd", L"", folder.Path());
  ASSERT_GT(start.result, 32);
  ASSERT_TRUE(start.process) << "a batch file opened by the shell runs in a process of its own";
  EXPECT_EQ(start.process->WaitForExit(), std::optional<std::uint32_t>(1603));
}

// A failed request never reads as a start (a result above 32), whatever the
// shell or the system says of it.
TEST(Waiting, AFailedShellRequestIsAShellCode) {
  const struct {
    std::intptr_t given;
    DWORD error;
    std::intptr_t code;
  } cases[] = {
      {SE_ERR_NOASSOC, ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC},  // the shell's own code wins
      {0, ERROR_NO_ASSOCIATION, SE_ERR_NOASSOC},
      {42, ERROR_DLL_NOT_FOUND, SE_ERR_DLLNOTFOUND},
      {0, ERROR_DDE_FAIL, SE_ERR_DDEFAIL},
      {0, ERROR_FILE_NOT_FOUND, SE_ERR_FNF},
      {0, ERROR_ACCESS_DENIED, SE_ERR_ACCESSDENIED},
      {0, ERROR_NOT_ENOUGH_MEMORY, SE_ERR_OOM},
      {0, ERROR_SHARING_VIOLATION, SE_ERR_SHARE},
      {0, ERROR_BAD_EXE_FORMAT, SE_ERR_DDEBUSY},
  };
  for (const auto& c : cases) EXPECT_EQ(ShellFailureCode(c.given, c.error), c.code) << c.error;

  // A file no program is associated with, on the real shell.
  TempFolder folder(L"waiting");
  folder.Write(L"notes.zzqq", "x");
  Win32Operations operations;
  operations.SetQuiet(true);
  const ShellStart start = operations.StartThroughShell(L"open", folder / L"notes.zzqq", L"", folder.Path());
  EXPECT_GT(start.result, 0);
  EXPECT_LE(start.result, 32);
  EXPECT_FALSE(start.process);
}

TEST(Waiting, TheCurrentFolderEndsInABackslash) {
  TempFolder folder(L"waiting");
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.Path().c_str()));
  Win32Operations operations;
  EXPECT_EQ(operations.CurrentFolder(), folder.Path());
  SetCurrentDirectoryW(before);
}

TEST(RunLogFile, AppendedInUtf8WithOneMarkAndNeverTruncated) {
  TempFolder folder(L"waiting");
  Win32Operations operations;
  folder.Write(L"poste.log", "\xEF\xBB\xBF" "earlier\r\n");
  EXPECT_EQ(operations.AppendText(folder / L"poste.log", L"Entr\u00e9e 2\r\n"), 0u);
  EXPECT_EQ(operations.AppendText(folder / L"new.log", L"\u00e9\r\n"), 0u);
  EXPECT_EQ(operations.AppendText(folder / L"new.log", L"x\r\n"), 0u);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(folder / L"poste.log", bytes));
  EXPECT_EQ(bytes, "\xEF\xBB\xBF" "earlier\r\nEntr\xC3\xA9" "e 2\r\n");
  ASSERT_TRUE(ReadWholeFile(folder / L"new.log", bytes));
  EXPECT_EQ(bytes, "\xEF\xBB\xBF\xC3\xA9\r\nx\r\n");
  EXPECT_NE(operations.AppendText(folder / L"absent\\poste.log", L"x"), 0u) << "a missing folder is not made";

  // Through the run's log, with the real clock: a line that begins with the date.
  RunLog log(operations, operations, true, folder / L"run.log");
  log.Write("Processus %1 lanc\xe9", {42u});
  EXPECT_FALSE(log.Failed());
  ASSERT_TRUE(ReadWholeFile(folder / L"run.log", bytes));
  ASSERT_EQ(bytes.size(), 3u + 19u + 18u + 2u + 2u) << bytes;
  EXPECT_EQ(bytes.substr(3 + 4, 1), "-");
  EXPECT_EQ(bytes.substr(3 + 19), " Processus 42 lanc\xC3\xA9\r\n");
}

}  // namespace
