// The launcher's main window as the test programs find it, from inside the
// Wine prefix: by the image of its process, among the top-level windows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

inline std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

inline std::wstring ImageOf(DWORD pid) {
  std::wstring path;
  if (HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid)) {
    wchar_t buffer[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    if (QueryFullProcessImageNameW(process, 0, buffer, &size)) path.assign(buffer, size);
    CloseHandle(process);
  }
  return path;
}

inline std::wstring BaseName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

inline BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

inline std::vector<HWND> TopLevel() {
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The launcher's main window: its process runs EXE; the window is neither a
// message box nor a tool tip. Shown windows first, then minimised ones, then
// hidden ones (a window minimised to the task bar may be hidden); the largest.
inline HWND MainWindow(const std::wstring& exe) {
  HWND best = nullptr;
  long long bestScore = -1;
  for (HWND window : TopLevel()) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (lstrcmpiW(BaseName(ImageOf(pid)).c_str(), exe.c_str()) != 0) continue;
    std::wstring kind = ClassOf(window);
    if (kind == L"#32770" || kind == L"tooltips_class32" || kind == L"IME" || kind == L"MSCTFIME UI") continue;
    bool visible = IsWindowVisible(window);
    bool iconic = IsIconic(window);
    RECT rect{};
    GetWindowRect(window, &rect);
    long long area = static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
    if (area < 0 || area > (1LL << 30)) area = 0;
    long long score = (visible && !iconic ? 2LL << 32 : iconic ? 1LL << 32 : 0) + area;
    if (score > bestScore) {
      bestScore = score;
      best = window;
    }
  }
  return best;
}
