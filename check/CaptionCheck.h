// Whether the title and the rows' captions fit their 601-pixel labels, which
// centre the text and clip it on both sides.
#pragma once

#include "check/MenuCheck.h"
#include "check/TextMeasure.h"

// The title's finding goes to the menu, each caption's to its entry (rows only).
void CheckCaptions(ITextMeasure& measure, MenuReport& report);
