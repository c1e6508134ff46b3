// Libraries loaded at run time come from the system folder only: a DLL of
// the same name beside launcher.exe (planted on a medium, or in a downloads
// folder) or in the current folder is never loaded in their place.
#pragma once

#include <windows.h>

// `name` (a bare file name such as L"oleacc.dll") from the system folder,
// or null. Where Windows has the safe search flags (Windows 8, and Vista
// and 7 with their update) the system resolves it within the system folder,
// honouring the manifest's choice of library version; elsewhere it is
// loaded by its full path there.
HMODULE LoadSystemLibrary(const wchar_t* name);

// From now on the process's loads by bare name, and the imports of the
// libraries it loads, search the system folder only, where Windows offers
// the setting; elsewhere nothing changes, and LoadSystemLibrary still holds.
void SearchSystemFolderOnly();

// A kernel32 function that older systems lack, looked up at run time; null
// when this system has none of that name.
FARPROC Kernel32Function(const char* name);
