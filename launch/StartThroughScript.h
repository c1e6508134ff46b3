#pragma once

#include <string>

#include "launch/LaunchOutcome.h"
#include "platform/Services.h"

// Writes the hand-off script, as a new file, next to the target when it is
// on a local hard disk and the script's path fits in 259 characters, else
// (or when that folder refuses it) in the TEMP folder, then TMP, and runs it
// hidden. In each folder the script takes the first free name of
// launcher.bat, launcher-2.bat, ... (see ScriptPlace.h). Tells the user when
// no folder can hold it or when the console code page cannot hold what the
// script must say. Raises InOutFailure, with the first folder's refusal,
// when no folder takes the script; Failure when it cannot be run.
LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters);
