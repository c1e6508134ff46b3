// The autorun.inf that --autorun adds to a disc image: the drive opens
// launcher.exe, shows its icon and the label.
#pragma once

#include <string>

inline constexpr wchar_t kAutorunName[] = L"autorun.inf";

// ASCII text when the label is ASCII; else UTF-16 (little-endian) with a
// byte-order mark, which Windows' profile reader reads whatever the code page.
std::string AutorunFileBytes(const std::wstring& label);
