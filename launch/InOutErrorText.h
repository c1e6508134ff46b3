#pragma once

#include <cstdint>
#include <string>

// The message of an input/output failure for a system error code.
std::wstring InOutErrorText(std::uint32_t code);
