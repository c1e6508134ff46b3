// What a failed ShellExecuteEx means, as the shell's own codes (1..32) that
// every caller reads as "not started".
#pragma once

#include <windows.h>

#include <cstdint>

// `given`: the request's hInstApp; `error`: GetLastError() after the call.
// The shell's code when it gave one; else the system's error as the code of
// the same failure (no association, the library missing...), and "the
// request failed" for any other, so that no failure reads as a start (a
// system error such as 1155 is above 32).
std::intptr_t ShellFailureCode(std::intptr_t given, DWORD error);
