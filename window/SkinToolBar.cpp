#include "window/SkinToolBar.h"

#include <vector>

#include "assets/resource.h"
#include "ui/WindowLayout.h"

namespace {

constexpr int kGlyphSize = 18;  // one glyph of the 96-dpi strip
constexpr int kGlyphCount = 4;
constexpr int kButtonWidth = 25;
constexpr int kButtonHeight = 24;
// Where the bar puts a glyph in its button: centred across, below the
// default padding of 6 pixels halved.
constexpr int kGlyphTop = 3;

COLORREF ToColorRef(Color color) { return RGB(color.r, color.g, color.b); }

// The glyph strip of resource `id` as an image list of opaque glyphs (no
// mask), each glyph scaled on its own by whole pixels so no colour is blended.
OwnedImageList LoadGlyphs(const CommonControls& controls, HINSTANCE instance, int id, int dpi) {
  OwnedBitmap strip(static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!strip) return OwnedImageList();
  const int size = layout::Scale(kGlyphSize, dpi);
  OwnedImageList list(controls, controls.CreateImageList(size, size, ILC_COLOR24, kGlyphCount, 0));
  if (!list.Get()) return list;
  if (size == kGlyphSize) {
    controls.AddToImageList(list.Get(), strip.Get(), nullptr);
    return list;
  }
  ScreenDc screen;
  MemoryDc source(screen.Get()), target(screen.Get());
  OwnedBitmap scaled(CreateCompatibleBitmap(screen.Get(), size * kGlyphCount, size));
  {
    SelectedObject from(source.Get(), strip.Get());
    SelectedObject to(target.Get(), scaled.Get());
    SetStretchBltMode(target.Get(), COLORONCOLOR);
    for (int i = 0; i < kGlyphCount; ++i)
      StretchBlt(target.Get(), i * size, 0, size, size, source.Get(), i * kGlyphSize, 0, kGlyphSize, kGlyphSize,
                 SRCCOPY);
  }
  controls.AddToImageList(list.Get(), scaled.Get(), nullptr);
  return list;
}

}  // namespace

DrawnToolBar::DrawnToolBar(HINSTANCE instance, const ToolBar& model, int dpi)
    : model_(model),
      dpi_(dpi),
      strip_(static_cast<HBITMAP>(
          LoadImageW(instance, MAKEINTRESOURCEW(IDB_GLYPHS_OFF), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))),
      background_(CreateSolidBrush(ToColorRef(model.Background()))) {}

RECT DrawnToolBar::ButtonRect(std::size_t index) const {
  const Rect bar = layout::ScaleRect(model_.Bounds(), dpi_);
  const int width = layout::Scale(kButtonWidth, dpi_), height = layout::Scale(kButtonHeight, dpi_);
  const int left = bar.left + static_cast<int>(index) * width;
  return RECT{left, bar.top, left + width, bar.top + height};
}

void DrawnToolBar::Draw(HDC dc) const {
  if (!model_.Visible()) return;
  const Rect bar = layout::ScaleRect(model_.Bounds(), dpi_);
  const RECT area{bar.left, bar.top, bar.left + bar.width, bar.top + bar.height};
  FillRect(dc, &area, background_.Get());
  if (!strip_) return;
  MemoryDc source(dc);
  SelectedObject selected(source.Get(), strip_.Get());
  SetStretchBltMode(dc, COLORONCOLOR);
  const int size = layout::Scale(kGlyphSize, dpi_);
  for (std::size_t i = 0; i < model_.buttons.size(); ++i) {
    const RECT button = ButtonRect(i);
    const int x = button.left + (button.right - button.left - size) / 2;
    const int y = button.top + layout::Scale(kGlyphTop, dpi_);
    StretchBlt(dc, x, y, size, size, source.Get(), model_.buttons[i].glyph * kGlyphSize, 0, kGlyphSize, kGlyphSize,
               SRCCOPY);
  }
}

int DrawnToolBar::ButtonAt(int x, int y) const {
  if (!model_.Visible()) return -1;
  const POINT point{x, y};
  for (std::size_t i = 0; i < model_.buttons.size(); ++i) {
    const RECT button = ButtonRect(i);
    if (PtInRect(&button, point)) return static_cast<int>(i);
  }
  return -1;
}

SkinToolBar::SkinToolBar(const CommonControls& controls, HINSTANCE instance, HWND parent, const ToolBar& model,
                         int dpi)
    : controls_(controls),
      model_(model),
      background_(CreateSolidBrush(ToColorRef(model.Background()))),
      normal_(LoadGlyphs(controls, instance, IDB_GLYPHS_OFF, dpi)),
      hot_(LoadGlyphs(controls, instance, IDB_GLYPHS_ON, dpi)) {
  const Rect bounds = layout::ScaleRect(model.Bounds(), dpi);
  // Placed by hand, not docked: no divider, no resizing, no alignment.
  bar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                             CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NOMOVEY,
                         bounds.left, bounds.top, bounds.width, bounds.height, parent, nullptr, instance, nullptr);
  if (!bar_) return;
  controls_.Subclass(bar_, &SkinToolBar::BarProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
  SendMessageW(bar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  const int glyph = layout::Scale(kGlyphSize, dpi);
  SendMessageW(bar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(glyph, glyph));
  SendMessageW(bar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal_.Get()));
  SendMessageW(bar_, TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hot_.Get()));

  std::vector<TBBUTTON> buttons;
  for (std::size_t i = 0; i < model.buttons.size(); ++i) {
    TBBUTTON button{};
    button.iBitmap = model.buttons[i].glyph;
    button.idCommand = kFirstCommand + static_cast<int>(i);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON;
    button.iString = -1;
    buttons.push_back(button);
  }
  SendMessageW(bar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(bar_, TB_SETBUTTONSIZE, 0,
               MAKELPARAM(layout::Scale(kButtonWidth, dpi), layout::Scale(kButtonHeight, dpi)));
  // The tips show even while another application is active.
  if (HWND tips = reinterpret_cast<HWND>(SendMessageW(bar_, TB_GETTOOLTIPS, 0, 0)))
    SetWindowLongPtrW(tips, GWL_STYLE, GetWindowLongPtrW(tips, GWL_STYLE) | TTS_ALWAYSTIP);
}

SkinToolBar::~SkinToolBar() {
  if (bar_ && IsWindow(bar_)) controls_.RemoveSubclass(bar_, &SkinToolBar::BarProcedure, 1);
}

// The bar's own background would be the system's button face: it is the
// panel colour instead, so the bar does not show as a grey box.
LRESULT CALLBACK SkinToolBar::BarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                           DWORD_PTR self) {
  const auto* bar = reinterpret_cast<const SkinToolBar*>(self);
  if (message == WM_ERASEBKGND) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wParam), &client, bar->background_.Get());
    return 1;
  }
  return bar->controls_.DefaultSubclassProcedure(window, message, wParam, lParam);
}

const std::wstring* SkinToolBar::HintOf(UINT_PTR command) const {
  const std::size_t index = command - kFirstCommand;
  if (command < static_cast<UINT_PTR>(kFirstCommand) || index >= model_.buttons.size()) return nullptr;
  return &model_.buttons[index].hint;
}

bool SkinToolBar::OnNotify(const NMHDR& header, LRESULT& result) {
  if (!bar_) return false;
  const HWND tips = reinterpret_cast<HWND>(SendMessageW(bar_, TB_GETTOOLTIPS, 0, 0));
  if (header.hwndFrom == bar_ && header.code == NM_CUSTOMDRAW) {
    result = OnCustomDraw(*reinterpret_cast<NMCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    return true;
  }
  if (header.hwndFrom == bar_ && header.code == TBN_GETINFOTIPW) {
    auto& tip = *reinterpret_cast<NMTBGETINFOTIPW*>(const_cast<NMHDR*>(&header));
    if (const std::wstring* hint = HintOf(tip.iItem); hint && tip.pszText && tip.cchTextMax > 0)
      lstrcpynW(tip.pszText, hint->c_str(), tip.cchTextMax);
    result = 0;
    return true;
  }
  if (tips && header.hwndFrom == tips && header.code == TTN_GETDISPINFOW) {
    auto& info = *reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header));
    if (const std::wstring* hint = HintOf(info.hdr.idFrom)) {
      info.lpszText = const_cast<wchar_t*>(hint->c_str());
      info.hinst = nullptr;
    }
    result = 0;
    return true;
  }
  return false;
}

LRESULT SkinToolBar::OnCustomDraw(NMCUSTOMDRAW& draw) {
  switch (draw.dwDrawStage) {
    case CDDS_PREPAINT:
      FillRect(draw.hdc, &draw.rc, background_.Get());
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      // The glyphs are opaque squares: the hot one is the highlight, no frame.
      return CDRF_DODEFAULT | TBCDRF_NOEDGES | TBCDRF_NOETCHEDEFFECT | TBCDRF_NOBACKGROUND | TBCDRF_NOMARK;
    default:
      return CDRF_DODEFAULT;
  }
}
