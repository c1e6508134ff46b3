// Drawing under Windows' high contrast: the artwork's panel in one system
// colour (its outline and see-through key kept), a glyph in one colour
// through its mask, and the check mark of a launched row, which the eye
// does not need colour for.
#pragma once

#include <windows.h>

#include "platform/Color.h"
#include "window/Gdi.h"

inline COLORREF ToColorRef(Color color) { return RGB(color.r, color.g, color.b); }

// A copy of `skin` whose pixels on its panel are `color`, except those of
// the lime key, which stay see-through: from the panel's top edge (found
// within `reach` rows above `controlsTop`, layout::PanelTop) to the bottom.
// Null when the copy cannot be made.
OwnedBitmap PaintPanel(HBITMAP skin, int controlsTop, int reach, Color color);

// `color` where the monochrome `mask` (selected into `maskDc`) is black,
// the destination kept where it is white; the mask's `from` square is
// stretched over `to`.
void PaintThroughMask(HDC dc, const RECT& to, HDC maskDc, const RECT& from, Color color);

// A check mark filling the square `box`, in `color`, its strokes
// `thickness` pixels wide.
void DrawCheckMark(HDC dc, const RECT& box, Color color, int thickness);
