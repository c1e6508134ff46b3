// The one place where a target is started: the existence check, the
// resolution against the launcher folder, then the hand-off script or the
// shell, under the wait cursor.
#pragma once

#include <string>

#include "launch/LaunchOutcome.h"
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
