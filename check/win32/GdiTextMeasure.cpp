#include "check/win32/GdiTextMeasure.h"

#include <windows.h>

#include <string>

#include "platform/win32/GdiHandles.h"

namespace {

// The font selected for the scope, the earlier one put back after.
class SelectedFont {
public:
  SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
  ~SelectedFont() { SelectObject(dc_, previous_); }
  SelectedFont(const SelectedFont&) = delete;
  SelectedFont& operator=(const SelectedFont&) = delete;

private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

TextWidth GdiTextMeasure::Width(std::wstring_view caption, const LabelFont& font) {
  // A memory DC for measuring: no window, 96 dots per inch as the layout.
  const OwnedMemoryDc dc(CreateCompatibleDC(nullptr));
  // The same font as the window makes at 96 dpi (a negative height is the
  // characters' height).
  const OwnedFont handle(CreateFontW(-MulDiv(font.sizePt, 96, 72), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.face.c_str()));
  if (!dc || !handle) return EstimatedTextMeasure().Width(caption, font);
  const SelectedFont selected(dc.get(), handle.get());

  const std::wstring text(caption);
  RECT box{0, 0, 0, 0};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | DT_SINGLELINE | DT_TOP);

  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc.get(), LF_FACESIZE, face);
  const std::wstring how = lstrcmpiW(face, font.face.c_str()) == 0
                               ? L"measured with " + font.face
                               : L"measured with " + std::wstring(face) + L", which stands in for " + font.face +
                                     L" on this system";
  return {static_cast<int>(box.right - box.left), how};
}
