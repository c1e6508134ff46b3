#pragma once

#include <cstdint>
#include <string>

#include "platform/OwnWords.h"

// The input/output code of a system error met while writing a file: both of
// Windows' disk-full codes (39, which the file layer also reports for a
// short write, and 112) are 101, "Disque plein"; every other code stands.
std::uint32_t InOutCode(std::uint32_t systemCode);

// The message of an input/output failure for an input/output code.
std::wstring InOutErrorText(std::uint32_t code, const OwnWords& words);
