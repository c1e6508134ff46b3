// The floor of the missing-configuration path: a Windows program that
// returns as soon as it starts.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return 0; }
