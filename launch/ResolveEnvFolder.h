#pragma once

#include <string>

#include "platform/Services.h"

// When `name` (any letter case) is one of the well-known Windows variables
// and is set to a non-empty value, replaces `name` with that value ending in
// a backslash and returns true. Otherwise returns false; `name` is unchanged.
bool ResolveEnvFolder(IEnvironment& environment, std::wstring& name);
