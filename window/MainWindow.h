// The main window: a borderless, colour-keyed layered window that shows the
// skin, draws the labels and the tool bar over it, and turns Windows
// messages (pointer, keys, screen readers) into calls of the form's handlers.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "platform/win32/ControlsContext.h"
#include "platform/win32/Win32Ui.h"
#include "ui/MenuInput.h"
#include "ui/uMain.h"
#include "window/AccessibleHost.h"
#include "window/CommonControls.h"
#include "window/ComPtr.h"
#include "window/DrawnToolBar.h"
#include "window/FontCache.h"
#include "window/Gdi.h"
#include "window/HandlerCall.h"
#include "window/SkinBitmap.h"
#include "window/Tips.h"

class AccessibilityLibraries;
class AccessibleClient;

class MainWindow final : public IControlObserver, public ITimerObserver, public AccessibleHost, private IInputHost {
public:
  // Creates the window hidden at the picture's size, showing `skin` (of the
  // picture's size in the 96-dpi layout). Raises a Failure when the window
  // cannot be made.
  // `controls` selects the controls' version 6 for the tips and the failures' messages.
  MainWindow(HINSTANCE instance, TfMain& form, SkinBitmap skin, const Win32WaitCursor& waitCursor,
             ControlsContext& controls);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }

  // Calls a handler of the form outside input (the creation sequence, the
  // close handler); a failure it raises is shown.
  template <class Handler>
  void Call(Handler&& handler) {
    CallHandler(window_, controls_, form_.Words(), std::forward<Handler>(handler));
  }

  // Sizes the window to the form's client size, centres it on the work area
  // and shows it.
  void Show();

  void ControlChanged(const Control& control, Change what) override;
  void TimerChanged(bool enabled, unsigned intervalMs) override;

  accessible::Tree DescribeMenu() const override;
  void ActivateLater(MenuItem item) override;
  HWND Window() const override { return window_; }

private:
  using Handler = LRESULT (MainWindow::*)(WPARAM, LPARAM);
  struct Route {
    UINT message;
    Handler handler;
  };
  static const Route kRoutes[];
  // Posted by a screen reader's default action: (kind, index) of the item.
  static constexpr UINT kActivateItem = WM_APP + 1;
  static constexpr UINT_PTR kRunProgramTimer = 1;
  static constexpr UINT_PTR kTipTimer = 2;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // MainWindow.cpp: painting, the controls' changes, timer, system menu, closing.
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
  LRESULT OnPrintClient(WPARAM, LPARAM);
  LRESULT OnLooksChanged(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnSysCommand(WPARAM, LPARAM);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  LRESULT OnNcDestroy(WPARAM, LPARAM);
  // MainWindowInput.cpp: the pointer and the keys.
  LRESULT OnSetCursor(WPARAM, LPARAM);
  LRESULT OnMouseMove(WPARAM, LPARAM);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  LRESULT OnButtonDown(WPARAM, LPARAM);
  LRESULT OnButtonUp(WPARAM, LPARAM);
  LRESULT OnDoubleClick(WPARAM, LPARAM);
  LRESULT OnCaptureChanged(WPARAM, LPARAM);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnSysKeyDown(WPARAM, LPARAM);
  LRESULT OnChar(WPARAM, LPARAM);
  LRESULT OnSysChar(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  LRESULT OnUpdateUiState(WPARAM, LPARAM);
  LRESULT OnActivateItem(WPARAM, LPARAM);
  // MainWindowAccess.cpp: screen readers.
  LRESULT OnGetObject(WPARAM, LPARAM);

  RECT FrameFor(int clientWidth, int clientHeight) const;
  void PaintArea(HDC target, const RECT& area);
  void Draw(HDC dc, const RECT& area);
  void DrawLabel(HDC dc, const Label& label);
  void DrawSkin(HDC dc, const RECT& where);
  HBITMAP ShownSkin();
  DrawnToolBar::Looks BarLooks() const;
  void InvalidateControl(const Control& control);
  void InvalidateControlsArea();
  void InvalidateItem(MenuItem item);

  // MainWindowInput.cpp: the input model's events and outcomes.
  // Hands an event to the model and carries out its outcome; false when the
  // message goes on to Windows.
  bool Feed(const InputEvent& event);
  void CarryOut(const InputEffects& outcome) override;
  // Asks Windows for WM_MOUSELEAVE.
  void TrackLeave();
  bool RunHandler(HandlerRef handler) override;
  // The first tip is due: the tips are made (loading comctl32) and it shows.
  void ShowFirstTip();
  void SyncTip(const Control& control);
  void SyncButtonTips();

  void NotifyEvent(DWORD event, long child) const;
  void DisconnectAccessible();

  HINSTANCE instance_;
  TfMain& form_;
  const Win32WaitCursor& waitCursor_;
  ControlsContext& controls_;
  int dpi_;
  OwnedBitmap skin_;
  // Under high contrast: the skin with its panel painted, and that colour.
  OwnedBitmap contrastSkin_;
  Color contrastPanel_;
  OwnedBrush lime_;
  FontCache fonts_;
  MenuInput input_;
  DrawnToolBar drawnBar_;
  // Declared before the tips, which are made through it.
  std::unique_ptr<CommonControls> commonControls_;
  std::unique_ptr<Tips> tips_;
  // Declared before the object, which uses them.
  std::unique_ptr<AccessibilityLibraries> accessLibraries_;
  ComPtr<AccessibleClient> accessible_;
  HWND window_ = nullptr;
};
