// Program entry: the application title, the one main window, the message loop.
#include <windows.h>

#include "app/RunLauncher.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return RunLauncher(instance);
}
