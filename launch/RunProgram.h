// The one place where a target is started: the existence check, the
// resolution against the launcher folder, then the hand-off script or the
// shell, under the wait cursor; or, for a launch that waits, the program
// started directly (or through the shell) and waited for.
#pragma once

#include <optional>
#include <string>

#include "launch/LaunchOutcome.h"
#include "launch/LaunchRules.h"
#include "platform/Services.h"

// `command` and `parameters` as the entry's split gives them; `folder` is the
// launcher folder, ending in a backslash. `quotedTarget`: the command was
// written in double quotes and is checked whole, not on its first word. A
// target that holds a double quote, a control character or a wildcard (see
// RefusalOf) gets the missing-file message, naming it whole.
// Everything it has to say it shows to the user; raises InOutFailure when
// the script cannot be written, Failure when it cannot be run.
LaunchOutcome RunProgram(Services& services, const std::wstring& command, const std::wstring& parameters,
                         const std::wstring& folder, bool quotedTarget = false);

// The same entry resolved exactly as RunProgram resolves it, then started so
// that the launcher holds what it started, and waited for: a program
// directly (through "runas" when it asks for elevation), a package or a
// document through the shell; a web address is opened and not waited for.
// `startedTarget`, when given, receives the target as it is started.
LaunchResult RunProgramAndWait(Services& services, const std::wstring& command, const std::wstring& parameters,
                               const std::wstring& folder, bool quotedTarget = false,
                               std::wstring* startedTarget = nullptr);

// A target that passed the existence test, as the launch starts it.
struct ResolvedLaunch {
  std::wstring target;         // resolved against the launcher folder, cut to the buffer
  std::wstring parameters;     // cut to the buffer
  std::wstring workingFolder;  // the shell's: the launcher folder, cut to the buffer
  bool web = false;
  LaunchMethod method = LaunchMethod::Shell;
};

// The existence test and the resolution; nothing, after the missing-file
// message, when the target is not there.
std::optional<ResolvedLaunch> ResolveLaunch(Services& services, const std::wstring& command,
                                            const std::wstring& parameters, const std::wstring& folder,
                                            bool quotedTarget);
