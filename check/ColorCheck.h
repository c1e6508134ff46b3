// The menu's text colours: each key read as the launcher reads it, the
// background it stands on, and how well it reads there.
#pragma once

#include "check/MenuCheck.h"
#include "platform/ProfileDecoder.h"

// Fills report.colors and report.glyphs (under kGlyphsKey); warns `colour-invalid` for a key that holds no colour,
// and `colour-contrast` for a configured colour, or the glyphs on a skin,
// below 3:1 against what stands behind them. Runs after the skin was checked.
void CheckColors(const ProfileText& profile, MenuReport& report);

// The glyphs' place among the colours: no key of the file sets them.
inline constexpr const wchar_t* kGlyphsKey = L"glyphs";

// "#RRGGBB", as reports print a colour.
std::wstring ColorText(Color color);
// "3.8:1", one decimal.
std::wstring ContrastText(double contrast);
