// The non-window operations on top of the wide (UTF-16) Win32 calls.
#include "platform/win32/Win32Operations.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/Paths.h"
#include "platform/win32/FileHandles.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32FileBytes.h"

std::wstring Win32Operations::ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                                         const std::wstring& fallback) {
  // 2048 characters, so at most 2047 of a value are seen.
  std::vector<wchar_t> buffer(2048);
  const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), fallback.c_str(), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), path.c_str());
  // A value holding a NUL ends there, however the reader counts it.
  return std::wstring(buffer.data(), std::min<std::size_t>(length, std::wcslen(buffer.data())));
}

bool Win32Operations::FileExists(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const FindHandle search(::FindFirstFileW(path.c_str(), &found));
  if (!search) return false;
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return InDosDateRange(found.ftLastWriteTime);
}

void Win32Operations::RemoveFile(const std::wstring& path) { ::DeleteFileW(path.c_str()); }

DriveType Win32Operations::DriveTypeOf(const std::wstring& drive) {
  // The system wants the root with its backslash. An empty drive part is no
  // drive: the system would take a null root for the current directory's.
  if (drive.empty()) return DriveType::NoRoot;
  return static_cast<DriveType>(::GetDriveTypeW((drive + L"\\").c_str()));
}

namespace {

// Writes all of `bytes`; 0 or the system's error.
DWORD WriteAll(HANDLE file, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
      return ::GetLastError();
    if (written == 0) return ERROR_HANDLE_DISK_FULL;
    done += written;
  }
  return 0;
}

}  // namespace

std::uint32_t Win32Operations::WriteNewFile(const std::wstring& path, const std::string& bytes) {
  // CREATE_NEW: a file or folder already there is never opened, so no one
  // else's file is reused, truncated or kept with its owner.
  OwnedHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
  if (!file) return ::GetLastError();
  created_.push_back(paths::FileKey(path));
  if (const DWORD error = WriteAll(file.get(), bytes)) {
    // Removed through its own handle, so it is surely the file created here.
    FILE_DISPOSITION_INFO dispose{TRUE};
    ::SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose, sizeof dispose);
    return error;
  }
  // The last buffered bytes may fail to reach the disk only now.
  if (!::CloseHandle(file.release())) return ::GetLastError();
  return 0;
}

bool Win32Operations::WroteThisRun(const std::wstring& path) {
  const std::wstring key = paths::FileKey(path);
  for (const std::wstring& created : created_)
    if (created == key) return true;
  return false;
}

std::optional<std::string> Win32Operations::ReadSmallFile(const std::wstring& path, std::size_t limit) {
  return ReadFileBytes(path, static_cast<std::int64_t>(limit));
}

std::optional<std::wstring> Win32Operations::ShortPath(const std::wstring& path) {
  const DWORD size = ::GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::vector<wchar_t> buffer(size);
  const DWORD length = ::GetShortPathNameW(path.c_str(), buffer.data(), size);
  if (length == 0 || length >= size) return std::nullopt;
  std::wstring shortPath(buffer.data(), length);
  // A volume that keeps no short names hands the long name back unchanged:
  // that is no help when the long name has no OEM form.
  if (shortPath == path && !ToOem(path)) return std::nullopt;
  return shortPath;
}

std::optional<std::wstring> Win32Operations::Get(const std::wstring& name) {
  DWORD size = ::GetEnvironmentVariableW(name.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  // The value may grow between the two calls; ask again with the new size.
  for (;;) {
    std::vector<wchar_t> buffer(size);
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length = ::GetEnvironmentVariableW(name.c_str(), buffer.data(), size);
    if (length < size) {
      if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::wstring(buffer.data(), length);
    }
    size = length;
  }
}

std::intptr_t Win32Operations::Open(const std::wstring& file, const std::wstring& parameters,
                                    const std::wstring& folder) {
  // shell32 and the libraries it brings are loaded on the first Open, not
  // before the first frame; kept loaded for the rest of the run.
  if (!shellExecute_) {
    if (!shell32_) shell32_.reset(LoadSystemLibrary(L"shell32.dll"));
    if (shell32_)
      shellExecute_ = reinterpret_cast<decltype(&::ShellExecuteW)>(
          reinterpret_cast<void*>(::GetProcAddress(shell32_.get(), "ShellExecuteW")));
    if (!shellExecute_) return SE_ERR_DLLNOTFOUND;
  }
  const HINSTANCE result =
      shellExecute_(owner_, L"Open", file.c_str(), parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
  const auto code = reinterpret_cast<std::intptr_t>(result);
  if (code <= 32 && ::GetLastError() == ERROR_CANCELLED) return kShellCancelled;
  return code;
}

std::uint32_t Win32Operations::RunHidden(const std::wstring& commandLine) {
  // What WinExec(command, SW_HIDE) does, with a Unicode command line. The
  // system runs a .bat through cmd by itself.
  std::vector<wchar_t> command(commandLine.begin(), commandLine.end());
  command.push_back(L'\0');
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    // WinExec's codes: below 32 is a failure; anything else it reports as
    // "out of resources" (0), but for a file that is not a program (11).
    const DWORD error = ::GetLastError();
    if (error == ERROR_BAD_EXE_FORMAT) return ERROR_BAD_FORMAT;
    return error < 32 ? error : 0;
  }
  // The launcher neither waits for the script nor watches it.
  const OwnedHandle thread(started.hThread), process(started.hProcess);
  return 33;
}

Wow64Answer Win32Operations::QueryCurrentProcess() {
  using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
  // Looked up at run time: older systems lack the function.
  const HMODULE kernel = ::GetModuleHandleW(L"kernel32");
  if (!kernel) return Wow64Answer::FunctionAbsent;
  const FARPROC address = ::GetProcAddress(kernel, "IsWow64Process");
  if (!address) return Wow64Answer::FunctionAbsent;
  const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void (*)()>(address));
  BOOL flag = FALSE;
  if (!isWow64Process(::GetCurrentProcess(), &flag)) return Wow64Answer::CallFailed;
  return flag ? Wow64Answer::Yes : Wow64Answer::No;
}

std::wstring Win32Operations::ModulePath() {
  // A full buffer means the path may have been cut: grow it and ask again.
  for (DWORD size = MAX_PATH;; size *= 2) {
    std::vector<wchar_t> buffer(size);
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return std::wstring();
    if (length < size) return std::wstring(buffer.data(), length);
    if (size >= 32768) return std::wstring(buffer.data(), length);
  }
}

std::optional<std::string> Win32Operations::ToOem(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int wideLength = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  const int size =
      ::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string oem(static_cast<std::size_t>(size), '\0');
  usedDefault = FALSE;
  if (::WideCharToMultiByte(CP_OEMCP, WC_NO_BEST_FIT_CHARS, text.data(), wideLength, oem.data(), size, nullptr,
                            &usedDefault) != size ||
      usedDefault)
    return std::nullopt;
  // Best-fit or lossy mappings the flag does not catch show up on the way back.
  const int backLength = ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), size, nullptr, 0);
  if (backLength != wideLength) return std::nullopt;
  std::wstring back(static_cast<std::size_t>(backLength), L'\0');
  ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), size, back.data(), backLength);
  if (back != text) return std::nullopt;
  return oem;
}
