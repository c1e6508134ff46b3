// launcher-check's entry point, on Windows (wide arguments) and on Linux
// (UTF-8 arguments): the arguments and the system's file probe go to the
// checker (on Linux with the disc image's maker), and its report goes to the
// standard output.
#include <string>
#include <vector>

#include "check/CheckCommand.h"
#include "check/Utf8.h"

#ifdef _WIN32
#include <windows.h>

#include "check/win32/GdiTextMeasure.h"
#include "check/win32/Win32FileProbe.h"
#include "platform/win32/Win32Operations.h"

namespace {

// A console gets wide text (it shows accented titles whatever its code
// page); a pipe or a file gets UTF-8.
void Write(DWORD which, const std::wstring& text) {
  if (text.empty()) return;
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0, done = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
  } else {
    const std::string bytes = ToUtf8(text);
    WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  Win32FileProbe probe;
  GdiTextMeasure measure;
  // This system's variables stand for the target machine's, and are said to.
  Win32Operations environment;
  // Drive and network paths are this system's own: they are looked up as they are.
  CheckOptions system{{}, true, &measure};
  system.environment = &environment;
  wchar_t drive[4] = {};
  if (GetEnvironmentVariableW(L"SystemDrive", drive, 4) == 2 && drive[1] == L':') system.systemDrive = drive[0];
  const CheckOutput result = RunCheck(args, probe, L'\\', system);
  Write(STD_OUTPUT_HANDLE, result.out);
  Write(STD_ERROR_HANDLE, result.err);
  return result.status;
}

#else
#include <cstdio>

#include "check/posix/IsoImageMaker.h"
#include "check/posix/PosixFileProbe.h"

int main(int argc, char** argv) {
  std::vector<std::wstring> args;
  for (int i = 1; i < argc; ++i) args.push_back(FromUtf8(argv[i]));
  PosixFileProbe probe;
  IsoImageMaker images;
  const CheckOutput result = RunCheck(args, probe, L'/', {}, &images);
  const std::string out = ToUtf8(result.out), err = ToUtf8(result.err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return result.status;
}
#endif
