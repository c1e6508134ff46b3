#include "window/ContrastDrawing.h"

#include <vector>

#include "ui/WindowLayout.h"

namespace {

// The ternary raster operation "pattern where the source is black, the
// destination where it is white" (PSDPxax).
constexpr DWORD kPatternWhereBlack = 0x00B8074A;

using OwnedPen = OwnedGdiObject<HPEN>;

// A monochrome source is read as white = all ones, black = zeros only with
// these colours in the destination.
struct MonochromeAsBits {
  MonochromeAsBits(HDC dc) : dc_(dc), background_(SetBkColor(dc, RGB(255, 255, 255))), text_(SetTextColor(dc, 0)) {}
  ~MonochromeAsBits() {
    SetBkColor(dc_, background_);
    SetTextColor(dc_, text_);
  }
  MonochromeAsBits(const MonochromeAsBits&) = delete;
  MonochromeAsBits& operator=(const MonochromeAsBits&) = delete;

private:
  HDC dc_;
  COLORREF background_, text_;
};

}  // namespace

OwnedBitmap PaintPanel(HBITMAP skin, int controlsTop, int reach, Color color) {
  BITMAP size{};
  if (!GetObjectW(skin, sizeof size, &size)) return {};
  const int width = size.bmWidth, height = size.bmHeight;
  ScreenDc screen;
  MemoryDc source(screen.get()), target(screen.get()), maskDc(screen.get());
  OwnedBitmap painted(CreateCompatibleBitmap(screen.get(), width, height));
  OwnedBitmap mask(CreateBitmap(width, height, 1, 1, nullptr));
  if (!painted || !mask) return {};
  SelectedObject from(source.get(), skin);
  SelectedObject to(target.get(), painted.get());
  SelectedObject keyed(maskDc.get(), mask.get());
  BitBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
  // Colour to monochrome: the key's pixels white, every other black.
  SetBkColor(source.get(), ToColorRef(colors::Lime));
  BitBlt(maskDc.get(), 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
  // The mask's rows, word-aligned: a row of the key only is all ones.
  const int stride = (width + 15) / 16 * 2;
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * height);
  const bool read = GetBitmapBits(mask.get(), static_cast<LONG>(rows.size()), rows.data()) != 0;
  const auto onlyKey = [&](int y) {
    if (!read) return false;
    const BYTE* row = rows.data() + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x)
      if (!(row[x / 8] & (0x80 >> (x % 8)))) return false;
    return true;
  };
  const int top = layout::PanelTop(controlsTop, reach, onlyKey);
  if (top < height) {
    const RECT area{0, top, width, height};
    PaintThroughMask(target.get(), area, maskDc.get(), area, color);
  }
  return painted;
}

void PaintThroughMask(HDC dc, const RECT& to, HDC maskDc, const RECT& from, Color color) {
  const OwnedBrush brush(CreateSolidBrush(ToColorRef(color)));
  SelectedObject selected(dc, brush.get());
  MonochromeAsBits bits(dc);
  StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, maskDc, from.left, from.top,
             from.right - from.left, from.bottom - from.top, kPatternWhereBlack);
}

void DrawCheckMark(HDC dc, const RECT& box, Color color, int thickness) {
  const int side = box.right - box.left;
  const OwnedPen pen(CreatePen(PS_SOLID, thickness, ToColorRef(color)));
  SelectedObject selected(dc, pen.get());
  const POINT stroke[] = {{box.left + side / 8, box.top + side / 2},
                          {box.left + side * 3 / 8, box.top + side * 6 / 8},
                          {box.left + side * 7 / 8, box.top + side / 8}};
  Polyline(dc, stroke, 3);
}
