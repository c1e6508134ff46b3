// How the checker's sentences quote what a menu says.
#pragma once

#include <string>

inline std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }
