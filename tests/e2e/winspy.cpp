// Looks at and pokes the windows of the Wine prefix it runs in, for the
// end-to-end harness. Every answer is JSON (UTF-8), one object a line.
//   winspy list                    top-level visible windows
//   winspy dialog                  the message boxes (#32770): caption, texts, buttons
//   winspy press-ok                answers the first message box with its OK button
//   winspy press-yes, press-no     the same with its Yes (Oui) or No (Non) button
//   winspy main-rect [EXE]         the launcher's main window (process image EXE, default launcher.exe)
//   winspy restore [EXE]           restores that window from the task bar
//   winspy close [EXE]             asks that window to close (WM_CLOSE)
//   winspy syscommand CODE [EXE]   posts WM_SYSCOMMAND CODE (0x... or decimal) to that window
//   winspy gui-resources PID|EXE   GDI and USER objects and handles of a process
//   winspy memory PID|EXE          working set and private bytes of a process
//   winspy modules PID|EXE         the DLLs a process has loaded (lower-case base names, and their paths)
//   winspy tips [EXE]              the shown tool tips of that process, with their texts
//   winspy system-menu DLL [EXE]   the system menu of that window, read by the inspector DLL (a Windows path)
// Exit code 0 when the thing asked for was found, 1 when not, 2 on misuse.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "InspectMessage.h"
#include "JsonText.h"
#include "LauncherWindow.h"

namespace {

void Print(const std::string& line) {
  std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::wstring TextOf(HWND window) {
  // The text the system keeps for the window: no message is sent, so a busy
  // or starting target can never hold us up.
  wchar_t text[4096] = {};
  int length = InternalGetWindowText(window, text, 4096);
  return std::wstring(text, length > 0 ? length : 0);
}

std::string RectJson(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "[%ld,%ld,%ld,%ld]", r.left, r.top, r.right, r.bottom);
  return text;
}

std::string Handle(HWND window) { return std::to_string(reinterpret_cast<UINT_PTR>(window)); }

std::string Describe(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  RECT rect{};
  GetWindowRect(window, &rect);
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT clientOnScreen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  return "{\"hwnd\":" + Handle(window) + ",\"class\":" + Json(ClassOf(window)) + ",\"title\":" + Json(TextOf(window)) +
         ",\"rect\":" + RectJson(rect) + ",\"client\":" + RectJson(clientOnScreen) + ",\"pid\":" + std::to_string(pid) +
         ",\"exe\":" + Json(ImageOf(pid)) + ",\"visible\":" + (IsWindowVisible(window) ? "true" : "false") +
         ",\"iconic\":" + (IsIconic(window) ? "true" : "false") + "}";
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> Dialogs() {
  std::vector<HWND> found;
  for (HWND window : TopLevel())
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770") found.push_back(window);
  return found;
}

int List() {
  for (HWND window : TopLevel())
    if (IsWindowVisible(window)) Print(Describe(window));
  return 0;
}

int Dialog() {
  std::vector<HWND> dialogs = Dialogs();
  for (HWND dialog : dialogs) {
    std::string texts, buttons;
    for (HWND child : Children(dialog)) {
      std::wstring kind = ClassOf(child);
      std::wstring text = TextOf(child);
      std::string& list = kind == L"Button" ? buttons : texts;
      if (kind == L"Button" || (kind == L"Static" && !text.empty())) {
        if (!list.empty()) list += ",";
        list += Json(text);
      }
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(dialog, &pid);
    Print("{\"hwnd\":" + Handle(dialog) + ",\"caption\":" + Json(TextOf(dialog)) + ",\"texts\":[" + texts +
          "],\"buttons\":[" + buttons + "],\"pid\":" + std::to_string(pid) + ",\"exe\":" + Json(ImageOf(pid)) + "}");
  }
  return dialogs.empty() ? 1 : 0;
}

int Press(int id) {
  std::vector<HWND> dialogs = Dialogs();
  if (dialogs.empty()) return 1;
  HWND dialog = dialogs.front();
  HWND ok = GetDlgItem(dialog, id);
  const std::wstring label = ok ? TextOf(ok) : std::wstring();
  // The dialog's own command path, as a click on the button would take.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
  Print("{\"pressed\":" + Handle(dialog) + ",\"button\":" + Json(label) + "}");
  return 0;
}

int MainRect(const std::wstring& exe) {
  HWND window = MainWindow(exe);
  if (!window) return 1;
  Print(Describe(window));
  return 0;
}

int Restore(const std::wstring& exe) {
  HWND window = MainWindow(exe);
  if (!window) return 1;
  ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  Print(Describe(window));
  return 0;
}

// WM_SYSCOMMAND as another program (the task bar's window menu) may post it.
int SysCommand(const std::wstring& code, const std::wstring& exe) {
  HWND window = MainWindow(exe);
  if (!window) return 1;
  const WPARAM command = std::wcstoul(code.c_str(), nullptr, 0);
  PostMessageW(window, WM_SYSCOMMAND, command, 0);
  Print("{\"posted\":" + std::to_string(command) + "}");
  return 0;
}

int Close(const std::wstring& exe) {
  HWND window = MainWindow(exe);
  if (!window) return 1;
  PostMessageW(window, WM_CLOSE, 0, 0);
  Print("{\"closed\":" + Handle(window) + "}");
  return 0;
}

// The launcher's system menu, read inside its process by the inspector DLL
// (Windows keeps a menu in the process that owns it): a hook on the window's
// thread loads the DLL there, a posted message has it write the items.
int SystemMenu(const std::wstring& dll, const std::wstring& exe) {
  HWND window = MainWindow(exe);
  if (!window) return 1;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const std::wstring answer = dll + L".json";
  DeleteFileW(answer.c_str());
  HMODULE module = LoadLibraryW(dll.c_str());
  const auto hook = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "InspectHook")))
                           : nullptr;
  HHOOK installed = hook ? SetWindowsHookExW(WH_GETMESSAGE, hook, module, thread) : nullptr;
  if (!installed) return 1;
  PostMessageW(window, RegisterWindowMessageW(kInspectMessage), 0, 0);
  std::string text;
  for (int tries = 0; tries < 200 && text.empty(); ++tries) {
    Sleep(50);
    HANDLE file = CreateFileW(answer.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    char buffer[8192];
    DWORD got = 0;
    if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0 && buffer[got - 1] == '\n')
      text.assign(buffer, got - 1);
    CloseHandle(file);
  }
  UnhookWindowsHookEx(installed);
  if (text.empty()) return 1;
  Print(text);
  return 0;
}

// A process id given as digits, else the process of EXE's main window; 0 when none.
DWORD ProcessOf(const std::wstring& who) {
  DWORD pid = 0;
  if (!who.empty() && who.find_first_not_of(L"0123456789") == std::wstring::npos) {
    pid = static_cast<DWORD>(std::wcstoul(who.c_str(), nullptr, 10));
  } else if (HWND window = MainWindow(who)) {
    GetWindowThreadProcessId(window, &pid);
  }
  return pid;
}

int GuiResources(const std::wstring& who) {
  const DWORD pid = ProcessOf(who);
  if (pid == 0) return 1;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
  if (!process) return 1;
  // Wine answers some of these with 0 or a failure: say which, so a caller
  // does not take a stub's 0 for a real count.
  DWORD handles = 0;
  const bool handlesKnown = GetProcessHandleCount(process, &handles) != FALSE;
  SetLastError(0);
  DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  DWORD user = GetGuiResources(process, GR_USEROBJECTS);
  const DWORD guiError = GetLastError();
  CloseHandle(process);
  Print("{\"pid\":" + std::to_string(pid) + ",\"gdi\":" + std::to_string(gdi) + ",\"user\":" + std::to_string(user) +
        ",\"gui_error\":" + std::to_string(guiError) + ",\"handles\":" + std::to_string(handles) +
        ",\"handles_known\":" + (handlesKnown ? "true" : "false") + "}");
  return 0;
}

int Memory(const std::wstring& who) {
  const DWORD pid = ProcessOf(who);
  if (pid == 0) return 1;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 1;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  const BOOL known =
      GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  CloseHandle(process);
  if (!known) return 1;
  Print("{\"pid\":" + std::to_string(pid) + ",\"working_set\":" + std::to_string(counters.WorkingSetSize) +
        ",\"peak_working_set\":" + std::to_string(counters.PeakWorkingSetSize) +
        ",\"pagefile_usage\":" + std::to_string(counters.PagefileUsage) +
        ",\"private_usage\":" + std::to_string(counters.PrivateUsage) + "}");
  return 0;
}

int Modules(const std::wstring& who) {
  const DWORD pid = ProcessOf(who);
  if (pid == 0) return 1;
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (!process) return 1;
  HMODULE modules[512];
  DWORD bytes = 0;
  const BOOL listed = EnumProcessModules(process, modules, sizeof modules, &bytes);
  std::string names, paths;
  for (DWORD i = 0; listed && i < bytes / sizeof(HMODULE) && i < 512; ++i) {
    wchar_t name[MAX_PATH] = {}, path[MAX_PATH * 2] = {};
    if (!GetModuleBaseNameW(process, modules[i], name, MAX_PATH)) continue;
    GetModuleFileNameExW(process, modules[i], path, MAX_PATH * 2);
    CharLowerW(name);
    CharLowerW(path);
    if (!names.empty()) {
      names += ",";
      paths += ",";
    }
    names += Json(name);
    paths += Json(path);
  }
  CloseHandle(process);
  if (!listed) return 1;
  Print("{\"pid\":" + std::to_string(pid) + ",\"modules\":[" + names + "],\"paths\":[" + paths + "]}");
  return 0;
}

// A tip's text as the control gives it (WM_GETTEXT), asked with a time limit.
int Tips(const std::wstring& exe) {
  int shown = 0;
  for (HWND window : TopLevel()) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (ClassOf(window) != L"tooltips_class32" || !IsWindowVisible(window)) continue;
    if (lstrcmpiW(BaseName(ImageOf(pid)).c_str(), exe.c_str()) != 0) continue;
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
    RECT rect{};
    GetWindowRect(window, &rect);
    Print("{\"hwnd\":" + Handle(window) + ",\"text\":" + Json(text) + ",\"rect\":" + RectJson(rect) + "}");
    ++shown;
  }
  return shown ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    Print("{\"error\":\"usage: winspy list|dialog|press-ok|main-rect|restore|close|gui-resources|memory|modules|tips\"}");
    return 2;
  }
  const std::wstring command = argv[1];
  const std::wstring arg = argc > 2 ? argv[2] : L"launcher.exe";
  if (command == L"list") return List();
  if (command == L"dialog") return Dialog();
  if (command == L"press-ok") return Press(IDOK);
  if (command == L"press-yes") return Press(IDYES);
  if (command == L"press-no") return Press(IDNO);
  if (command == L"main-rect") return MainRect(arg);
  if (command == L"restore") return Restore(arg);
  if (command == L"close") return Close(arg);
  if (command == L"gui-resources") return GuiResources(arg);
  if (command == L"memory") return Memory(arg);
  if (command == L"modules") return Modules(arg);
  if (command == L"tips") return Tips(arg);
  if (command == L"syscommand" && argc >= 3) return SysCommand(argv[2], argc >= 4 ? argv[3] : L"launcher.exe");
  if (command == L"system-menu" && argc >= 3) return SystemMenu(argv[2], argc >= 4 ? argv[3] : L"launcher.exe");
  Print("{\"error\":\"unknown command\"}");
  return 2;
}
