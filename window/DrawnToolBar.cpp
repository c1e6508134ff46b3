#include "window/DrawnToolBar.h"

#include "assets/resource.h"
#include "menu/MenuLayout.h"
#include "ui/WindowLayout.h"
#include "window/ContrastDrawing.h"
#include "window/SkinBitmap.h"

namespace {

// One glyph of the 96-dpi strips, and where it stands in its button:
// centred across, 3 pixels from the top, as the common-controls flat bar
// placed it.
constexpr int kGlyphSize = menu::kGlyphSize;
constexpr int kGlyphTop = menu::kGlyphTop;

// The ternary raster operation "destination and not source".
constexpr DWORD kDestinationAndNotSource = 0x00220326;

// The strip of resource `id` with its pixels of colour `key` see-through.
DrawnToolBar::KeyedStrip LoadKeyedStrip(HINSTANCE instance, int id, Color key) {
  OwnedBitmap strip = LoadPackedBitmap(instance, id).bitmap;
  BITMAP size{};
  if (!strip || !GetObjectW(strip.get(), sizeof size, &size)) return {};
  DrawnToolBar::KeyedStrip keyed{std::move(strip), OwnedBitmap(CreateBitmap(size.bmWidth, size.bmHeight, 1, 1, nullptr))};
  if (!keyed.mask) return {};
  MemoryDc image(nullptr), mask(nullptr);
  SelectedObject imageSelected(image.get(), keyed.image.get());
  SelectedObject maskSelected(mask.get(), keyed.mask.get());
  // Colour to monochrome: the pixels of the source's background colour become white.
  SetBkColor(image.get(), RGB(key.r, key.g, key.b));
  BitBlt(mask.get(), 0, 0, size.bmWidth, size.bmHeight, image.get(), 0, 0, SRCCOPY);
  // Monochrome to colour: white is the background colour, black the text colour.
  SetBkColor(image.get(), RGB(255, 255, 255));
  SetTextColor(image.get(), RGB(0, 0, 0));
  BitBlt(image.get(), 0, 0, size.bmWidth, size.bmHeight, mask.get(), 0, 0, kDestinationAndNotSource);
  return keyed;
}

RECT ToRECT(const Rect& r) { return RECT{r.left, r.top, r.left + r.width, r.top + r.height}; }

}  // namespace

DrawnToolBar::DrawnToolBar(HINSTANCE instance, const ToolBar& model, int dpi)
    : model_(model),
      dpi_(dpi),
      normal_(LoadKeyedStrip(instance, IDB_GLYPHS_OFF, model.Background())),
      hot_(LoadKeyedStrip(instance, IDB_GLYPHS_ON, model.Background())) {}

RECT DrawnToolBar::Area() const { return ToRECT(layout::ScaleRect(model_.Bounds(), dpi_)); }

RECT DrawnToolBar::ButtonRect(std::size_t index) const {
  return ToRECT(layout::ScaleRect(model_.ButtonBounds(index), dpi_));
}

// Each glyph scaled on its own, by whole pixels: no colour is blended.
RECT DrawnToolBar::GlyphRect(std::size_t index, int shift) const {
  const RECT button = ButtonRect(index);
  const int size = layout::Scale(kGlyphSize, dpi_);
  const int x = button.left + (button.right - button.left - size) / 2 + shift;
  const int y = button.top + layout::Scale(kGlyphTop, dpi_) + shift;
  return RECT{x, y, x + size, y + size};
}

// The glyph's ink (what its resting strip does not key out) in one colour.
void DrawnToolBar::DrawGlyphIn(HDC dc, Color ink, std::size_t index, int shift) const {
  const int from = model_.buttons[index].glyph * kGlyphSize;
  MemoryDc mask(dc);
  SelectedObject maskSelected(mask.get(), normal_.mask.get());
  PaintThroughMask(dc, GlyphRect(index, shift), mask.get(), RECT{from, 0, from + kGlyphSize, kGlyphSize}, ink);
}

void DrawnToolBar::DrawGlyph(HDC dc, const KeyedStrip& strip, std::size_t index, int shift) const {
  const RECT to = GlyphRect(index, shift);
  const int x = to.left, y = to.top, size = to.right - to.left;
  const int from = model_.buttons[index].glyph * kGlyphSize;
  MemoryDc image(dc), mask(dc);
  SelectedObject imageSelected(image.get(), strip.image.get());
  SelectedObject maskSelected(mask.get(), strip.mask.get());
  // The mask clears the glyph's place and keeps the see-through pixels; the
  // image, black where see-through, is then laid over.
  const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  StretchBlt(dc, x, y, size, size, mask.get(), from, 0, kGlyphSize, kGlyphSize, SRCAND);
  StretchBlt(dc, x, y, size, size, image.get(), from, 0, kGlyphSize, kGlyphSize, SRCPAINT);
  SetBkColor(dc, background);
  SetTextColor(dc, text);
}

void DrawnToolBar::Draw(HDC dc, const Looks& looks, const ContrastLooks* contrast) const {
  if (!model_.Visible()) return;
  SetStretchBltMode(dc, COLORONCOLOR);
  for (std::size_t i = 0; i < model_.buttons.size(); ++i) {
    const int index = static_cast<int>(i);
    const int shift = index == looks.pressed ? 1 : 0;
    if (contrast) {
      const bool hot = index == looks.hot || index == looks.pressed;
      if (hot) {
        RECT square = ButtonRect(i);
        InflateRect(&square, -1, -1);
        const OwnedBrush highlight(CreateSolidBrush(ToColorRef(contrast->hotBackground)));
        FillRect(dc, &square, highlight.get());
      }
      if (normal_) DrawGlyphIn(dc, hot ? contrast->hotGlyphs : contrast->glyphs, i, shift);
    } else {
      const bool lit = (index == looks.hot || index == looks.pressed) && hot_;
      if (lit || normal_) DrawGlyph(dc, lit ? hot_ : normal_, i, shift);
    }
    if (index == looks.focused) {
      RECT focus = ButtonRect(i);
      InflateRect(&focus, -1, -1);
      DrawFocusRect(dc, &focus);
    }
  }
}

