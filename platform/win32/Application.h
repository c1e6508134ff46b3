// The launcher's run: services, the main window, its creation sequence and
// the message loop.
#pragma once

#include <windows.h>

// Returns the exit code carried by the quit message.
int RunLauncher(HINSTANCE instance);
