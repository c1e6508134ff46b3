// A stand-in installer for the example menu: it says what it was asked to do.
#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  std::wstring text = L"Installation de d\u00e9monstration.\n\nParam\u00e8tres : ";
  text += (commandLine && *commandLine) ? commandLine : L"(aucun)";
  MessageBoxW(nullptr, text.c_str(), L"Pelorin - D\u00e9monstration", MB_OK | MB_ICONINFORMATION);
  return 0;
}
