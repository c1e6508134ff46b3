#pragma once

#include <cstdint>
#include <string>

#include "platform/OwnWords.h"

// The message shown when the shell cannot open `target`, by its result code.
std::wstring ShellErrorText(const std::wstring& target, std::intptr_t result,
                            const OwnWords& words);
