#include "check/TextMeasure.h"

#include <cmath>

namespace {

// Advance widths in thousandths of the font's size, by kind of letter.
int Advance(wchar_t c) {
  if (c == L' ') return 300;
  if (std::wstring_view(L"iljI.,:;!'|").find(c) != std::wstring_view::npos) return 300;
  if (std::wstring_view(L"frt()[]-\"").find(c) != std::wstring_view::npos) return 420;
  if (c == L'm' || c == L'w') return 830;
  if (c == L'M' || c == L'W') return 880;
  if (c >= L'0' && c <= L'9') return 585;
  if (c >= L'A' && c <= L'Z') return 640;
  if (c >= L'a' && c <= L'z') return 560;
  if (c >= 0xC0 && c <= 0xDE) return 640;  // accented capitals
  if (c >= 0xDF && c <= 0xFF) return 560;  // accented small letters
  return 600;
}

}  // namespace

std::wstring DrawnCaption(std::wstring_view caption) {
  std::wstring drawn;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;  // "&x" draws "x", "&&" draws "&"
    else if (caption[i] == L'&') continue;
    drawn += caption[i];
  }
  return drawn;
}

TextWidth EstimatedTextMeasure::Width(std::wstring_view caption, const LabelFont& font) {
  const double pixelsPerEm = font.sizePt * 96.0 / 72.0;
  long long thousandths = 0;
  for (wchar_t c : DrawnCaption(caption)) thousandths += Advance(c);
  return {static_cast<int>(std::lround(thousandths * pixelsPerEm / 1000.0)),
          L"estimated: " + font.face + L" cannot be measured on this system"};
}
