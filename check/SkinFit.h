// Whether a skin's picture holds the parts the window shows on it. The
// window takes the picture's size, so what stands outside the picture is
// not there at all: a row's caption, the title's, or a tool button's glyph
// outside it cannot be seen or clicked (an error: without "Fermer" only
// Alt+F4 closes the menu); the empty ends of a label, or the bar's edge,
// outside it lose only their background (a warning).
#pragma once

#include <string>

#include "check/MenuCheck.h"
#include "check/ShownParts.h"
#include "check/TextMeasure.h"

// Adds the skin-too-small findings to `report` for a picture of
// `width` x `height` named `skin` in the configuration.
void CheckSkinFit(const std::wstring& skin, int width, int height, const ShownParts& parts, ITextMeasure& measure,
                  MenuReport& report);
