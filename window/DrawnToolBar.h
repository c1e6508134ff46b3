// The tool bar over the panel, drawn by the main window: each button's glyph
// over the artwork (the glyphs' panel-blue background lets the skin show, so
// the bar sits on any artwork; on the built-in one it is that blue anyway),
// the hot glyph while the button is hot (under the pointer, or the
// keyboard's), moved by a pixel while it is pressed, and a focus rectangle
// around the keyboard's button.
#pragma once

#include <windows.h>

#include "ui/Controls.h"
#include "ui/Palette.h"
#include "window/Gdi.h"

class DrawnToolBar {
public:
  DrawnToolBar(HINSTANCE instance, const ToolBar& model, int dpi);

  // Buttons drawn otherwise than at rest: -1 for none.
  struct Looks {
    int hot = -1;
    int pressed = -1;
    int focused = -1;
  };

  // The bar's rectangle in client pixels, for the paint pass.
  RECT Area() const;
  // Over the bar's background, which the caller has painted (the skin's
  // pixels at the bar's place). Under high contrast (`contrast`) each glyph
  // is drawn in one system colour, the hot one on the highlight's square.
  void Draw(HDC dc, const Looks& looks, const ContrastLooks* contrast = nullptr) const;
  RECT ButtonRect(std::size_t index) const;

  // A glyph strip whose background colour is see-through: the strip with
  // that colour turned black, and a mask that is white there.
  struct KeyedStrip {
    OwnedBitmap image;
    OwnedBitmap mask;
    explicit operator bool() const { return image && mask; }
  };

private:
  void DrawGlyph(HDC dc, const KeyedStrip& strip, std::size_t index, int shift) const;
  void DrawGlyphIn(HDC dc, Color ink, std::size_t index, int shift) const;
  RECT GlyphRect(std::size_t index, int shift) const;

  const ToolBar& model_;
  int dpi_;
  KeyedStrip normal_;
  KeyedStrip hot_;
};
