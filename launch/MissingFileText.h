// The message of a target the existence test does not find.
#pragma once

#include <string>

#include "platform/OwnWords.h"

// `folder` is the launcher folder, `candidate` what the test looked for.
std::wstring MissingFileText(const std::wstring& folder, const std::wstring& candidate,
                             const OwnWords& words);
