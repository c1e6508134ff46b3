#include "window/ContrastDrawing.h"

#include "ui/WindowLayout.h"

namespace {

// The ternary raster operation "pattern where the source is black, the
// destination where it is white" (PSDPxax).
constexpr DWORD kPatternWhereBlack = 0x00B8074A;

using OwnedPen = OwnedGdiObject<HPEN>;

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
  // A row of the key only is white all across in the mask.
  const auto onlyKey = [&](int y) {
    for (int x = 0; x < width; ++x)
      if (GetPixel(maskDc.get(), x, y) != RGB(255, 255, 255)) return false;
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
  // A monochrome source is read as white = all ones, black = zeros only
  // with these colours in the destination.
  const COLORREF background = SetBkColor(dc, RGB(255, 255, 255)), text = SetTextColor(dc, 0);
  StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, maskDc, from.left, from.top,
             from.right - from.left, from.bottom - from.top, kPatternWhereBlack);
  SetBkColor(dc, background);
  SetTextColor(dc, text);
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
