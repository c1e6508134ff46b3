// A DLL planted beside launcher.exe under a system library's name (oleacc.dll,
// comctl32.dll, ...): when a process loads it, it appends one JSON line with
// its own path and the process's image to the file named by PLANTED_RECORD,
// and stays loaded as an attacker's library would. It exports nothing.
#include <windows.h>

#include <string>

#include "JsonText.h"

namespace {

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD got = GetModuleFileNameW(module, path, MAX_PATH * 4);
  return std::wstring(path, got);
}

void Record(HMODULE self) {
  wchar_t record[MAX_PATH * 4] = {};
  const DWORD got = GetEnvironmentVariableW(L"PLANTED_RECORD", record, MAX_PATH * 4);
  if (got == 0 || got >= MAX_PATH * 4) return;
  HANDLE file = CreateFileW(record, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string line =
      "{\"dll\":" + Json(ModulePath(self)) + ",\"process\":" + Json(ModulePath(nullptr)) + "}\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Record(instance);
  return TRUE;
}
