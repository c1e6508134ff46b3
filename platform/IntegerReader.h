// The integer reader used for profile integers and for the entry number given
// on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Leading blanks (code 32) are skipped; an optional "+" or "-"; then at least
// one digit: hexadecimal after "$", "x", "X", "0x" or "0X" (up to 8
// significant digits, values above 7FFFFFFF read as negative), otherwise
// decimal within the signed 32-bit range. Nothing may follow the digits.
// Returns nothing when the text is not such an integer.
std::optional<std::int32_t> ReadInteger(std::wstring_view text);
