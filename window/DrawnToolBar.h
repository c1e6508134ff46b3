// The tool bar over the panel, drawn by the main window: each button's glyph
// on the bar's colour, the hot glyph while the button is hot (under the
// pointer, or the keyboard's), moved by a pixel while it is pressed, and a
// focus rectangle around the keyboard's button.
#pragma once

#include <windows.h>

#include "ui/Controls.h"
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
  void Draw(HDC dc, const Looks& looks) const;
  // The 0-based button under the client point, or -1.
  int ButtonAt(int x, int y) const;
  RECT ButtonRect(std::size_t index) const;

private:
  void DrawGlyph(HDC dc, HDC strip, std::size_t index, int shift) const;

  const ToolBar& model_;
  int dpi_;
  OwnedBitmap normal_;
  OwnedBitmap hot_;
  OwnedBrush background_;
};
