// Program entry: the application title, the one main window, the message loop.
#include <windows.h>

#include "app/RunLauncher.h"
#include "platform/win32/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Before anything is loaded: a DLL planted beside the launcher (on a
  // medium, in a downloads folder) must never be found by name.
  SearchSystemFolderOnly();
  return RunLauncher(instance);
}
