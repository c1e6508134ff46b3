// The accelerator prefix of captions, as the labels draw it: a single "&" is
// not shown and marks the next character, "&&" shows one "&".
#pragma once

#include <string>
#include <string_view>

namespace mnemonic {

// The character the first single "&" marks, or 0 when the caption has none.
wchar_t Of(std::wstring_view caption);

// The caption as it is shown, without its prefixes (a screen reader's name).
std::wstring Shown(std::wstring_view caption);

// Whether a typed character selects the row marked `mnemonic`; letter case is
// ignored (a..z and the Latin-1 letters).
bool Selects(wchar_t mnemonic, wchar_t typed);

// "Alt+X" for a row marked x, as Windows writes a keyboard shortcut; empty
// without a mnemonic.
std::wstring Shortcut(wchar_t mnemonic);

}  // namespace mnemonic
