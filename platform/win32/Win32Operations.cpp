// The non-window operations on top of the wide (UTF-16) Win32 calls.
#include "platform/win32/Win32Operations.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>
#include <vector>

#include "platform/Paths.h"
#include "platform/win32/FileHandles.h"
#include "platform/win32/ShellFailure.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32FileBytes.h"
#include "platform/win32/Win32StartedProcess.h"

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

std::uint32_t Win32Operations::AppendText(const std::wstring& path, std::wstring_view text) {
  // Append-only access: what is there is never overwritten, and other runs
  // (and a person reading it) may have it open meanwhile.
  OwnedHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
  if (!file) return ::GetLastError();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return ::GetLastError();
  // A new file begins with the mark, written with the text in one go.
  const int mark = size.QuadPart == 0 ? 3 : 0;
  const int length = static_cast<int>(text.size());
  std::string bytes(static_cast<std::size_t>(length) * 3 + 3, '\xEF');
  bytes[1] = '\xBB', bytes[2] = '\xBF';
  const int encoded =
      length ? ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data() + 3, length * 3, nullptr, nullptr) : 0;
  if (encoded <= 0 && length > 0) return ::GetLastError();
  const auto total = static_cast<DWORD>(encoded + mark);
  DWORD written = 0;
  if (!::WriteFile(file.get(), bytes.data() + 3 - mark, total, &written, nullptr)) return ::GetLastError();
  if (written != total) return ERROR_HANDLE_DISK_FULL;
  if (!::CloseHandle(file.release())) return ::GetLastError();
  return 0;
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

bool Win32Operations::LoadShell() {
  if (!shell32_) {
    shell32_.emplace(L"shell32.dll");
    shell32_->Find("ShellExecuteW", shellExecute_);
    shell32_->Find("ShellExecuteExW", shellExecuteEx_);
  }
  return shellExecute_ && shellExecuteEx_;
}

std::intptr_t Win32Operations::Open(const std::wstring& file, const std::wstring& parameters,
                                    const std::wstring& folder) {
  if (!LoadShell()) return SE_ERR_DLLNOTFOUND;
  // Nobody at the screen: the request that shows no box of the shell's own.
  if (quiet_) return StartThroughShell(L"Open", file, parameters, folder).result;
  const HINSTANCE result =
      shellExecute_(owner_, L"Open", file.c_str(), parameters.c_str(), folder.c_str(), SW_SHOWNORMAL);
  const auto code = reinterpret_cast<std::intptr_t>(result);
  if (code <= 32 && ::GetLastError() == ERROR_CANCELLED) return kShellCancelled;
  return code;
}

ShellStart Win32Operations::StartThroughShell(const wchar_t* verb, const std::wstring& file,
                                              const std::wstring& parameters, const std::wstring& folder) {
  if (!LoadShell()) return {SE_ERR_DLLNOTFOUND, nullptr};
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  // NOASYNC: the request is complete when the call returns, as the launcher
  // may end right after it.
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | (quiet_ ? SEE_MASK_FLAG_NO_UI : 0);
  request.hwnd = owner_;
  request.lpVerb = verb;
  request.lpFile = file.c_str();
  request.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  request.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  request.nShow = SW_SHOWNORMAL;
  if (!shellExecuteEx_(&request)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_CANCELLED) return {kShellCancelled, nullptr};
    return {ShellFailureCode(reinterpret_cast<std::intptr_t>(request.hInstApp), error), nullptr};
  }
  const auto code = reinterpret_cast<std::intptr_t>(request.hInstApp);
  const std::intptr_t result = code > 32 ? code : 42;
  if (!request.hProcess) return {result, nullptr};
  return {result, std::make_unique<Win32StartedProcess>(request.hProcess, ::GetProcessId(request.hProcess))};
}

ProgramStart Win32Operations::StartProgram(const std::wstring& program, const std::wstring& commandLine,
                                           const std::wstring& folder) {
  std::wstring command = commandLine;  // CreateProcess may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // A console program gets a console without a window, as it would inside
  // the hidden script; a windowed one shows as usual.
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started))
    return {::GetLastError(), nullptr};
  const OwnedHandle thread(started.hThread);  // the process's handle is the started program's
  return {0, std::make_unique<Win32StartedProcess>(started.hProcess, started.dwProcessId)};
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
  const FARPROC address = Kernel32Function("IsWow64Process");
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

std::wstring Win32Operations::CurrentFolder() {
  std::wstring folder(::GetCurrentDirectoryW(0, nullptr) + 1, L'\\');
  const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length >= folder.size()) return std::wstring();
  // The backslash already there after the name, unless the name ends in one.
  folder.resize(folder[length - 1] == L'\\' ? length : length + 1);
  folder[folder.size() - 1] = L'\\';
  return folder;
}

LocalTime Win32Operations::Now() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return LocalTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint64_t Win32Operations::Milliseconds() { return ::GetTickCount64(); }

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
