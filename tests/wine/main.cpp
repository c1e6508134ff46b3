// Runs the Wine-layer tests. Started as "wine_tests.exe --startup-probe FILE"
// it instead writes how it was asked to show its window, so the hidden-run
// test can see what a started program receives.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

int WriteStartupProbe(const wchar_t* path) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const std::string text = "flags=" + std::to_string(startup.dwFlags & STARTF_USESHOWWINDOW) +
                           " show=" + std::to_string(startup.wShowWindow) + "\r\n";
  const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--startup-probe") return WriteStartupProbe(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
