#include "window/DrawnToolBar.h"

#include "assets/resource.h"
#include "ui/WindowLayout.h"

namespace {

constexpr int kGlyphSize = 18;  // one glyph of the 96-dpi strips
// Where a glyph stands in its button: centred across, 3 pixels from the top,
// as the common-controls flat bar placed it.
constexpr int kGlyphTop = 3;

OwnedBitmap LoadStrip(HINSTANCE instance, int id) {
  return OwnedBitmap(
      static_cast<HBITMAP>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.left + r.width, r.top + r.height}; }

}  // namespace

DrawnToolBar::DrawnToolBar(HINSTANCE instance, const ToolBar& model, int dpi)
    : model_(model),
      dpi_(dpi),
      normal_(LoadStrip(instance, IDB_GLYPHS_OFF)),
      hot_(LoadStrip(instance, IDB_GLYPHS_ON)),
      background_(CreateSolidBrush(RGB(model.Background().r, model.Background().g, model.Background().b))) {}

RECT DrawnToolBar::Area() const { return ToRECT(layout::ScaleRect(model_.Bounds(), dpi_)); }

RECT DrawnToolBar::ButtonRect(std::size_t index) const {
  return ToRECT(layout::ScaleRect(model_.ButtonBounds(index), dpi_));
}

void DrawnToolBar::DrawGlyph(HDC dc, HDC strip, std::size_t index, int shift) const {
  // Each glyph scaled on its own, by whole pixels: no colour is blended.
  const RECT button = ButtonRect(index);
  const int size = layout::Scale(kGlyphSize, dpi_);
  const int x = button.left + (button.right - button.left - size) / 2 + shift;
  const int y = button.top + layout::Scale(kGlyphTop, dpi_) + shift;
  StretchBlt(dc, x, y, size, size, strip, model_.buttons[index].glyph * kGlyphSize, 0, kGlyphSize, kGlyphSize,
             SRCCOPY);
}

void DrawnToolBar::Draw(HDC dc, const Looks& looks) const {
  if (!model_.Visible()) return;
  const RECT area = Area();
  FillRect(dc, &area, background_.Get());
  MemoryDc normal(dc), hot(dc);
  SelectedObject normalStrip(normal.Get(), normal_.Get());
  SelectedObject hotStrip(hot.Get(), hot_.Get());
  SetStretchBltMode(dc, COLORONCOLOR);
  for (std::size_t i = 0; i < model_.buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool lit = (index == looks.hot || index == looks.pressed) && hot_;
    if (lit || normal_) DrawGlyph(dc, lit ? hot.Get() : normal.Get(), i, index == looks.pressed ? 1 : 0);
    if (index == looks.focused) {
      RECT focus = ButtonRect(i);
      InflateRect(&focus, -1, -1);
      DrawFocusRect(dc, &focus);
    }
  }
}

int DrawnToolBar::ButtonAt(int x, int y) const { return layout::ToolButtonAt(model_, x, y, dpi_); }
