// The main window: a borderless, colour-keyed layered window that shows the
// skin, draws the labels and the tool bar over it, and turns Windows
// messages (pointer, keys, screen readers) into calls of the form's handlers.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "platform/win32/Win32Ui.h"
#include "ui/MenuFocus.h"
#include "ui/PointerTracker.h"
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

class MainWindow final : public IControlObserver, public ITimerObserver, public AccessibleHost {
public:
  // Creates the window hidden at the picture's size, showing `skin` (of the
  // picture's size in the 96-dpi layout). Raises a Failure when the window
  // cannot be made.
  MainWindow(HINSTANCE instance, TfMain& form, SkinBitmap skin, const Win32WaitCursor& waitCursor);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  HWND Handle() const { return window_; }

  // Calls a handler of the form; a failure it raises is shown. Screen
  // readers hear of what it changed once it returns.
  template <class Handler>
  void Call(Handler&& handler) {
    CallHandler(window_, std::forward<Handler>(handler));
    TellChanges();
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

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // MainWindow.cpp: painting, the controls' changes, timer, system menu, closing.
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM, LPARAM);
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
  DrawnToolBar::Looks BarLooks() const;
  void InvalidateControl(const Control& control);
  void InvalidateControlsArea();
  void InvalidateItem(MenuItem item);

  Label* LabelAt(LPARAM position) const;
  // Repaints, tells Windows and screen readers, and activates what the
  // input asks for (keys do).
  void Apply(const MenuFocus::Outcome& outcome);
  // A row's click or a tool button's press, from the pointer, a key or a
  // screen reader alike; `byKeyboard` says where the hot item goes when it
  // shows another menu.
  void Activate(MenuItem item, bool byKeyboard);
  void ActivateRow(Label& row);
  void MenuReplaced(bool byKeyboard);
  void SyncUiState();
  void TrackLeave();
  // Makes the tips at the first hover that wants one (loading comctl32).
  void WantTips(const Label* under, int button, WPARAM wParam, LPARAM lParam);
  void SyncTip(const Control& control);
  void SyncButtonTips();

  void NotifyEvent(DWORD event, long child) const;
  void NotifyFocus() const;
  // The names and the order changed by a handler, told once it returns: the
  // children's ids are right only when every row is in place.
  void TellChanges();
  void DisconnectAccessible();

  HINSTANCE instance_;
  TfMain& form_;
  const Win32WaitCursor& waitCursor_;
  int dpi_;
  OwnedBitmap skin_;
  OwnedBrush lime_;
  FontCache fonts_;
  PointerTracker tracker_;
  MenuFocus focus_;
  DrawnToolBar drawnBar_;
  int pressedButton_ = -1;     // a tool button holding the pressed pointer button
  bool pressedOver_ = false;   // and the pointer is over it
  bool trackingLeave_ = false;
  POINT lastMove_{-1, -1};
  bool hasKeyboard_ = false;   // the window has the keyboard focus
  bool uiFocusHidden_ = true;  // UISF_HIDEFOCUS as last told to Windows
  bool tipsTried_ = false;
  struct PendingEvents {
    bool reordered = false;
    bool titleNamed = false;
    std::array<bool, kRowCount> rowNamed{};
  };
  PendingEvents pending_;
  // Declared before the tips, which are made through it.
  std::unique_ptr<CommonControls> controls_;
  std::unique_ptr<Tips> tips_;
  // Declared before the object, which uses them.
  std::unique_ptr<AccessibilityLibraries> accessLibraries_;
  ComPtr<AccessibleClient> accessible_;
  HWND window_ = nullptr;
};
