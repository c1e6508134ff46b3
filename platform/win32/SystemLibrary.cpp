#include "platform/win32/SystemLibrary.h"

#include <cwchar>

FARPROC Kernel32Function(const char* name) {
  const HMODULE kernel = ::GetModuleHandleW(L"kernel32");
  return kernel ? ::GetProcAddress(kernel, name) : nullptr;
}

namespace {

// The LOAD_LIBRARY_SEARCH_* flags came with AddDllDirectory (Windows 8, and
// update KB2533623 of Vista and 7); without it LoadLibraryExW refuses them.
bool HasSearchFlags() { return Kernel32Function("AddDllDirectory") != nullptr; }

}  // namespace

HMODULE LoadSystemLibrary(const wchar_t* name) {
  if (HasSearchFlags()) return ::LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t path[MAX_PATH];
  const std::size_t folder = ::GetSystemDirectoryW(path, MAX_PATH), length = std::wcslen(name);
  if (folder == 0 || folder + 1 + length >= MAX_PATH) return nullptr;
  path[folder] = L'\\';
  std::wmemcpy(path + folder + 1, name, length + 1);
  // Its own imports are then looked for in its folder first, not beside us.
  return ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void SearchSystemFolderOnly() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  if (const FARPROC address = Kernel32Function("SetDefaultDllDirectories"))
    reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(address))(
        LOAD_LIBRARY_SEARCH_SYSTEM32);
}
