// Stand-in target for the end-to-end tests. Appends one JSON line (UTF-8)
// describing how it was started to the file named by PROBE_RECORD, or to
// "<own path>.record.jsonl", then exits 0 (after the file PROBE_HOLD names
// appears, when it is set). Every path goes through the wide
// API so folders such as "Installé", "100%" or "Mes installations" work.
//
// A stand-in installer whose length and exit code the test chooses, by its
// arguments: "--probe-until=PATH" runs until that file exists, and
// "--probe-exit=N" ends with N; with either, a second line records the end
// ({"ended": time, "pid": ...}). Times are the system's, in 100 ns units.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "JsonText.h"

namespace {

std::wstring Environment(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  DWORD got = GetEnvironmentVariableW(name, value.data(), size);
  value.resize(got < size ? got : 0);
  return value;
}

std::wstring OwnPath() {
  std::wstring path(32768, L'\0');
  DWORD got = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(got);
  return path;
}

std::wstring CurrentFolder() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  DWORD got = GetCurrentDirectoryW(size, folder.data());
  folder.resize(got < size ? got : 0);
  return folder;
}

std::wstring WithBackslash(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

// The whole file as lower-case hex, or false when it cannot be read.
bool ReadHex(const std::wstring& path, std::string& hex) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  static const char digits[] = "0123456789abcdef";
  unsigned char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    for (DWORD i = 0; i < got; ++i) {
      hex += digits[buffer[i] >> 4];
      hex += digits[buffer[i] & 15];
    }
  }
  CloseHandle(file);
  return true;
}

void Append(const std::wstring& path, const std::string& line) {
  // Appending under a retry: two probes started together may meet here.
  for (int attempt = 0; attempt < 50; ++attempt) {
    HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
      CloseHandle(file);
      return;
    }
    Sleep(20);
  }
}

std::string Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return std::to_string((static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
}

// The value of "--probe-NAME=value" among the arguments, or empty.
std::wstring Option(int count, LPWSTR* args, const std::wstring& name) {
  const std::wstring prefix = L"--probe-" + name + L"=";
  for (int i = 1; i < count; ++i)
    if (std::wstring(args[i]).rfind(prefix, 0) == 0) return std::wstring(args[i]).substr(prefix.size());
  return {};
}

}  // namespace

int wmain() {
  const std::wstring commandLine = GetCommandLineW();
  const std::wstring self = OwnPath();
  const std::wstring ownFolder = self.substr(0, self.find_last_of(L'\\') + 1);

  std::string record = "{\"command_line\":" + Json(commandLine) + ",\"argv\":[";
  int count = 0;
  std::wstring until, exitCode;
  if (LPWSTR* args = CommandLineToArgvW(commandLine.c_str(), &count)) {
    for (int i = 0; i < count; ++i) {
      if (i) record += ',';
      record += Json(args[i]);
    }
    until = Option(count, args, L"until");
    exitCode = Option(count, args, L"exit");
    LocalFree(args);
  }
  record += "],\"pid\":" + std::to_string(GetCurrentProcessId()) + ",\"started\":" + Now();
  record += ",\"cwd\":" + Json(CurrentFolder()) + ",\"exe\":" + Json(self) +
            ",\"acp\":" + std::to_string(GetACP()) + ",\"oemcp\":" + std::to_string(GetOEMCP()) + ",\"scripts\":[";

  // The hand-off script is still on disk while we run: cmd waits for us. Every
  // batch file beside us and in TEMP (launcher.bat, launcher-2.bat, setup.bat...).
  std::vector<std::wstring> folders{ownFolder};
  std::wstring temp = Environment(L"TEMP");
  if (!temp.empty() && lstrcmpiW(WithBackslash(temp).c_str(), ownFolder.c_str()) != 0)
    folders.push_back(WithBackslash(temp));
  std::vector<std::wstring> places;
  for (const std::wstring& folder : folders) {
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"*.bat").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) places.push_back(folder + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  bool first = true;
  for (const std::wstring& place : places) {
    std::string hex;
    if (!ReadHex(place, hex)) continue;
    record += std::string(first ? "" : ",") + "{\"path\":" + Json(place) + ",\"hex\":\"" + hex + "\"}";
    first = false;
  }
  record += "]}\n";

  std::wstring target = Environment(L"PROBE_RECORD");
  if (target.empty()) target = self + L".record.jsonl";
  Append(target, record);

  // PROBE_HOLD names a file: once recorded, stay running (as an installer
  // would) until that file exists, for at most a minute.
  const std::wstring hold = Environment(L"PROBE_HOLD");
  for (int waited = 0; !hold.empty() && waited < 60000; waited += 50) {
    if (GetFileAttributesW(hold.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(50);
  }
  if (until.empty() && exitCode.empty()) return 0;
  // The test says when the installer is done; the launcher meanwhile waits.
  while (!until.empty() && GetFileAttributesW(until.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(20);
  const int code = exitCode.empty() ? 0 : _wtoi(exitCode.c_str());
  Append(target, "{\"ended\":" + Now() + ",\"pid\":" + std::to_string(GetCurrentProcessId()) + ",\"exe\":" +
                     Json(self) + ",\"exit_code\":" + std::to_string(code) + "}\n");
  return code;
}
