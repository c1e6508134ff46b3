// The composition root of launcher.exe: the services, the form, the skin and
// the window, the creation sequence and the message loop.
#pragma once

#include <windows.h>

// Returns the process exit code the form worked out (see ExitCode).
int RunLauncher(HINSTANCE instance);
