#pragma once

#include <string>
#include <string_view>

// Appends "\" when the last character is not one; an empty text stays empty.
std::wstring AddBackslash(std::wstring_view text);
