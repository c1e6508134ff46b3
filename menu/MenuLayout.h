// Where the menu's title, rows and tool bar stand on the skin, and the fonts
// of the labels, in 96-dpi pixels: the window lays them out this way, and
// launcher-check judges skins and captions against the same figures.
#pragma once

#include "menu/Box.h"

namespace menu {

inline constexpr Box kTitleBox{24, 200, 601, 29};
inline constexpr Box kToolBarBox{560, 184, 50, 24};
inline constexpr int kRowLeft = 24;
inline constexpr int kRowWidth = 601;
inline constexpr int kRowHeight = 22;
inline constexpr int kFirstRowTop = 288;
// The last pixel row of the built-in artwork's panel.
inline constexpr int kPanelBottom = 737;

// The labels' face; sizes in points (at 96 dpi 12 points are 16 pixels).
inline constexpr const wchar_t* kLabelFace = L"Trebuchet MS";
inline constexpr int kTitleSizePt = 18;
inline constexpr int kRowSizePt = 12;
inline constexpr int kHotRowSizePt = 13;  // the row under the pointer

// The distance between two rows of a menu of `count` entries: 400 pixels
// shared out for 7 to 10 entries, 60 per entry otherwise, rounded half to
// even. A single entry has no step (its row stands at the first top anyway).
int RowStep(int count);

// Row `n` (from 1) of a menu of `count` entries, as the rows are filled.
int RowTop(int n, int count);

// Rows of menus past ten entries would reach below the panel: the shown rows
// are then spaced as for ten entries.
inline bool RowsPassPanel(int lastRowTop) { return lastRowTop + kRowHeight > kPanelBottom; }

}  // namespace menu
