// The tool bar over the panel: a comctl32 flat tool bar with the normal and
// hot glyph lists, painted on the panel colour, with a tool tip per button.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "window/Gdi.h"
#include "window/CommonControls.h"
#include "ui/Controls.h"

// The bar's normal look drawn by the main window itself: its first frames
// come before the real bar exists, and stay so if comctl32 cannot be had.
class DrawnToolBar {
public:
  DrawnToolBar(HINSTANCE instance, const ToolBar& model, int dpi);

  // The panel colour over the bar's rectangle and each button's normal glyph
  // where the real bar shows it.
  void Draw(HDC dc) const;
  // The 0-based button under the client point, or -1.
  int ButtonAt(int x, int y) const;

private:
  RECT ButtonRect(std::size_t index) const;

  const ToolBar& model_;
  int dpi_;
  OwnedBitmap strip_;
  OwnedBrush background_;
};

class SkinToolBar {
public:
  // Command identifier of button `index` (0-based) in WM_COMMAND.
  static constexpr int kFirstCommand = 1001;

  // Creates the bar as a child of `parent` at the model's bounds scaled to
  // `dpi`, through `controls` (loaded, and outliving the bar). Handle() is
  // null when the system refused.
  SkinToolBar(const CommonControls& controls, HINSTANCE instance, HWND parent, const ToolBar& model, int dpi);
  ~SkinToolBar();
  SkinToolBar(const SkinToolBar&) = delete;
  SkinToolBar& operator=(const SkinToolBar&) = delete;

  HWND Handle() const { return bar_; }

  // The parent's WM_NOTIFY from the bar or its tool tips: the background,
  // the button looks and the tip texts. False when the message is not ours.
  bool OnNotify(const NMHDR& header, LRESULT& result);

private:
  static LRESULT CALLBACK BarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  LRESULT OnCustomDraw(NMCUSTOMDRAW& draw);
  const std::wstring* HintOf(UINT_PTR command) const;

  const CommonControls& controls_;
  const ToolBar& model_;
  OwnedBrush background_;
  OwnedImageList normal_;
  OwnedImageList hot_;
  HWND bar_ = nullptr;  // a child: destroyed with its parent
};
