// Where the menu's title, rows and tool bar stand on the skin, and the fonts
// of the labels, in 96-dpi pixels: the window lays them out this way, and
// launcher-check judges skins and captions against the same figures.
#pragma once

#include "menu/Box.h"
#include "platform/Color.h"

namespace menu {

inline constexpr Box kTitleBox{24, 200, 601, 29};
inline constexpr Box kToolBarBox{560, 184, 50, 24};
inline constexpr int kRowLeft = 24;
inline constexpr int kRowWidth = 601;
inline constexpr int kRowHeight = 22;
inline constexpr int kFirstRowTop = 288;
// The last pixel row of the built-in artwork's panel.
inline constexpr int kPanelBottom = 737;

// The rows as the window is designed, in effect until the configuration
// fills them: a menu whose NbProgs is missing, 0 or not a number shows the
// first six at these tops.
struct DesignRow {
  int top;
  bool visible;
};
inline constexpr DesignRow kDesignRows[10] = {
    {288, true}, {348, true}, {408, true}, {468, true}, {528, true},
    {588, true}, {640, false}, {653, false}, {669, false}, {688, false},
};

// The tool buttons stand side by side in the bar, which keeps its right
// edge: "Réduire" and "Fermer" fill it, and "Retour" (while a menu opened
// from another is shown) stands left of them, from x 535.
inline constexpr int kToolButtonWidth = 25;
inline constexpr int kToolButtonHeight = 24;
// Button `fromRight` (0 for "Fermer", 1 "Réduire", 2 "Retour").
inline constexpr Box ToolButtonBox(int fromRight) {
  return Box{kToolBarBox.Right() - (fromRight + 1) * kToolButtonWidth, kToolBarBox.top, kToolButtonWidth,
             kToolButtonHeight};
}
// Each glyph is an 18-pixel square, centred across its button, 3 pixels
// from its top.
inline constexpr int kGlyphSize = 18;
inline constexpr int kGlyphTop = 3;
inline constexpr Box GlyphBox(const Box& button) {
  return Box{button.left + (button.width - kGlyphSize) / 2, button.top + kGlyphTop, kGlyphSize, kGlyphSize};
}
// The glyphs' colours (assets/glyphs_off.bmp and glyphs_on.bmp): at rest
// grey ink on the artwork (their panel-blue background is see-through), and
// while hot their own ink on their own light square.
inline constexpr Color kGlyphInk{119, 119, 119};
inline constexpr Color kHotGlyphInk{42, 141, 212};
inline constexpr Color kHotGlyphPaper{205, 230, 247};

// The labels' face; sizes in points (at 96 dpi 12 points are 16 pixels).
inline constexpr const wchar_t* kLabelFace = L"Trebuchet MS";
inline constexpr int kTitleSizePt = 18;
inline constexpr int kRowSizePt = 12;
inline constexpr int kHotRowSizePt = 13;  // the row under the pointer
// A font's size in pixels at 96 dpi: the height its letters are drawn in,
// from the top of their label.
inline constexpr int PointsToPixels(int sizePt) { return (sizePt * 96 + 36) / 72; }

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
