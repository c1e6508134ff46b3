// How far apart two colours are to the eye, for launcher-check's judgement
// of the menu's colours. Apart from Color.h: launcher.exe never asks, and
// the power function it needs would otherwise be linked into it.
#pragma once

#include "platform/Color.h"

// The contrast ratio of two colours, 1 (the same) to 21 (black on white), by
// their relative luminance (the sRGB rule of the web's accessibility
// guidelines, which call 3:1 the least for large text).
double ContrastRatio(Color a, Color b);
