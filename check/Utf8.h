// The checker's output is UTF-8 on every system (a console on Windows gets
// wide text instead, see the entry point).
#pragma once

#include <string>
#include <string_view>

// UTF-16 pairs (Windows) and code points (Linux) alike; a lone surrogate
// becomes U+FFFD so the output stays valid UTF-8.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view bytes);
