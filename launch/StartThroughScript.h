#pragma once

#include <string>

#include "launch/LaunchOutcome.h"
#include "platform/Services.h"

// Writes the hand-off script next to the target when it is on a local hard
// disk and the script's path fits in 259 characters, else in the TEMP or TMP
// folder, and runs it hidden. Tells the user when no folder can hold it or
// when the console code page cannot hold what the script must say. Raises
// InOutFailure when the script cannot be written, Failure when it cannot be
// run.
LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters);
