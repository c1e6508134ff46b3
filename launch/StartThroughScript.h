#pragma once

#include <string>

#include "launch/LaunchOutcome.h"
#include "platform/Services.h"

// Writes the hand-off script next to the target when it is on a local hard
// disk, else in the TEMP or TMP folder, and runs it hidden. Tells the user
// when no folder can hold it. Raises InOutFailure when the script cannot be
// written.
LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters);
