// The main window: a borderless, colour-keyed layered window that shows the
// skin, draws the labels over it, holds the tool bar, and turns Windows
// messages into calls of the form's handlers.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/win32/Win32Ui.h"
#include "ui/PointerTracker.h"
#include "ui/uMain.h"
#include "window/CommonControls.h"
#include "window/FontCache.h"
#include "window/Gdi.h"
#include "window/HandlerCall.h"
#include "window/RowTips.h"
#include "window/SkinBitmap.h"
#include "window/SkinToolBar.h"

class MainWindow final : public IControlObserver, public ITimerObserver {
public:
  // Creates the window hidden at the picture's size, showing `skin` (of the
  // picture's size in the 96-dpi layout). Raises a Failure when the window
  // cannot be made.
  MainWindow(HINSTANCE instance, TfMain& form, SkinBitmap skin, const Win32WaitCursor& waitCursor);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }

  // Calls a handler of the form; a failure it raises is shown.
  template <class Handler>
  void Call(Handler&& handler) {
    CallHandler(window_, std::forward<Handler>(handler));
  }

  // Sizes the window to the form's client size, centres it on the work area
  // and shows it; the tool bar and the row tips follow its first frame.
  void Show();

  void ControlChanged(const Control& control, Change what) override;
  void TimerChanged(bool enabled, unsigned intervalMs) override;

private:
  using Handler = LRESULT (MainWindow::*)(WPARAM, LPARAM);
  struct Route {
    UINT message;
    Handler handler;
  };
  static const Route kRoutes[];

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT OnFinishStartup(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  LRESULT OnDoubleClick(WPARAM, LPARAM);
  LRESULT OnCaptureChanged(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnCommand(WPARAM, LPARAM);
  LRESULT OnNotify(WPARAM, LPARAM);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnNcDestroy(WPARAM, LPARAM);

  RECT FrameFor(int clientWidth, int clientHeight) const;
  void AddCommonControls();
  void Draw(HDC dc, const RECT& area);
  void DrawLabel(HDC dc, const Label& label);
  Label* LabelAt(LPARAM position) const;
  void InvalidateControl(const Control& control);
  void SyncTip(const Control& control);
  // Calls the click handler of tool button `index`; false for no button.
  bool ClickToolButton(int index);

  HINSTANCE instance_;
  TfMain& form_;
  const Win32WaitCursor& waitCursor_;
  int dpi_;
  OwnedBitmap skin_;
  OwnedBrush lime_;
  FontCache fonts_;
  PointerTracker tracker_;
  DrawnToolBar drawnBar_;
  int pressedButton_ = -1;  // a drawn tool button pressed while there is no bar
  // Declared before the bar and the tips, which are made through it.
  std::unique_ptr<CommonControls> controls_;
  std::unique_ptr<SkinToolBar> toolBar_;
  std::unique_ptr<RowTips> tips_;
  HWND window_ = nullptr;
};
