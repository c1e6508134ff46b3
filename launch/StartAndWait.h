// A launch that waits: what was started is held until it ends, and its exit
// code is the launch's result. The nine-line script cannot carry an exit
// code, so a program is started directly, exactly as line 4 of its script
// would start it: the same target and parameters, in the folder the script
// would run in (the launcher's current folder).
#pragma once

#include <string>

#include "launch/LaunchOutcome.h"
#include "launch/RunProgram.h"
#include "platform/Services.h"

// What cmd hands a program from line 4 of the script: the target in double
// quotes, then the parameters as written.
std::wstring DirectCommandLine(const std::wstring& target, const std::wstring& parameters);

// `launch` is not a web address. A program (".EXE") is started directly, or
// through the shell's "runas" when it asks to run as an administrator; a
// package (".MSI") or a document through the shell, whose process is
// waited for (none when the shell hands the file to a program already
// running: then the result is 0).
LaunchResult StartAndWait(Services& services, const ResolvedLaunch& launch);
