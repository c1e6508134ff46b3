// Geometry of the main window without Windows headers: layout is kept in
// 96-dpi units and scaled where it is used; the label under a point; where
// the window goes on the screen.
#pragma once

#include <vector>

#include "ui/Controls.h"

namespace layout {

inline constexpr int kDesignDpi = 96;

// value × numerator ÷ denominator, rounded half away from zero (as MulDiv).
int MulDivRound(int value, int numerator, int denominator);

// A length of the 96-dpi layout at `dpi`.
inline int Scale(int value, int dpi) { return MulDivRound(value, dpi, kDesignDpi); }
// Edges are scaled, not sizes, so neighbouring rectangles stay joined.
Rect ScaleRect(const Rect& rect, int dpi);
// The logical font height (negative: character height) for a size in points.
inline int FontHeight(int sizePt, int dpi) { return -MulDivRound(sizePt, dpi, 72); }

// Whether the point (x, y) lies in `r` (its right and bottom edges outside).
inline bool Contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// The visible label under the client point (x, y), given in pixels at `dpi`;
// null over the picture. A later child lies above an earlier one.
Label* LabelAt(const std::vector<Control*>& children, int x, int y, int dpi);

// The tool button under the client point (pixels at `dpi`), or -1; none
// while the bar is hidden.
int ToolButtonAt(const ToolBar& bar, int x, int y, int dpi);

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Top-left corner that centres a window of width × height in `area`; a
// window larger than the area starts at its top-left corner, so its top
// (the header and the tool bar) stays on the screen.
Point CentredIn(const Rect& area, int width, int height);

// Under high contrast the panel the controls stand on is painted from its
// own top edge: the row after the nearest row above `controlsTop` that
// `onlyKey(y)` says is see-through all across (the gap under the artwork's
// header), within `reach` rows; else from `controlsTop` itself.
template <class OnlyKey>
int PanelTop(int controlsTop, int reach, OnlyKey&& onlyKey) {
  for (int y = controlsTop - 1; y >= 0 && y >= controlsTop - reach; --y)
    if (onlyKey(y)) return y + 1;
  return controlsTop;
}

}  // namespace layout
