// Loaded into the launcher's process by winspy's hook (SetWindowsHookEx on
// the thread of the launcher's window), it reads what only that process
// can: Windows keeps a menu in the process that owns it. When the message
// of InspectMessage.h reaches a window, the window's system menu is written
// as one JSON line to "<this DLL's path>.json": each item's command, text,
// and whether it is a separator or greyed.
#include <windows.h>

#include <string>

#include "InspectMessage.h"
#include "JsonText.h"

namespace {

HMODULE self = nullptr;

std::string Items(HMENU menu) {
  std::string items;
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 256;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    if (!items.empty()) items += ",";
    items += "{\"id\":" + std::to_string(info.wID) + ",\"text\":" + Json(text) +
             ",\"separator\":" + ((info.fType & MFT_SEPARATOR) ? "true" : "false") +
             ",\"grayed\":" + ((info.fState & MFS_GRAYED) ? "true" : "false") + "}";
  }
  return items;
}

void WriteSystemMenu(HWND window) {
  wchar_t path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH * 2 - 8);
  if (length == 0) return;
  lstrcatW(path, L".json");
  HMENU menu = GetSystemMenu(window, FALSE);
  const std::string line = "{\"found\":" + std::string(menu ? "true" : "false") + ",\"items\":[" + Items(menu) + "]}\n";
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    const MSG* message = reinterpret_cast<const MSG*>(lParam);
    if (message->message == RegisterWindowMessageW(kInspectMessage)) WriteSystemMenu(message->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}
