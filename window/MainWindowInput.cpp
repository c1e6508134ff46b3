// The main window's input: Windows' messages turned into the input model's
// events, and its outcomes carried out. Nothing is decided here.
#include <windowsx.h>

#include "window/MainWindow.h"

namespace {

using Kind = InputEvent::Kind;

InputEvent At(Kind kind, LPARAM position) { return InputEvent::At(kind, GET_X_LPARAM(position), GET_Y_LPARAM(position)); }

InputKey KeyOf(WPARAM key) {
  switch (key) {
    case VK_TAB: return InputKey::Tab;
    case VK_DOWN: return InputKey::Down;
    case VK_UP: return InputKey::Up;
    case VK_HOME: return InputKey::Home;
    case VK_END: return InputKey::End;
    case VK_RETURN: return InputKey::Enter;
    case VK_SPACE: return InputKey::Space;
    case VK_ESCAPE: return InputKey::Escape;
    case VK_BACK: return InputKey::Backspace;
    case VK_LEFT: return InputKey::Left;
    case VK_RIGHT: return InputKey::Right;
    default: return InputKey::Other;
  }
}

DWORD WinEventOf(ReaderEvent::Kind kind) {
  switch (kind) {
    case ReaderEvent::Kind::Focus: return EVENT_OBJECT_FOCUS;
    case ReaderEvent::Kind::StateChange: return EVENT_OBJECT_STATECHANGE;
    case ReaderEvent::Kind::Reorder: return EVENT_OBJECT_REORDER;
    case ReaderEvent::Kind::NameChange: return EVENT_OBJECT_NAMECHANGE;
  }
  return EVENT_OBJECT_FOCUS;
}

}  // namespace

// Out of line: one copy of the outcome's handling, not one per message.
[[gnu::noinline]] bool MainWindow::Feed(const InputEvent& event) {
  const InputOutcome outcome = input_.Handle(event);
  CarryOut(outcome);
  return outcome.handled;
}

void MainWindow::CarryOut(const InputEffects& outcome) {
  if (!window_) return;
  for (MenuItem item : outcome.repaint) InvalidateItem(item);
  if (outcome.focusCuesHidden)
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(*outcome.focusCuesHidden ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS),
                 0);
  if (outcome.capture == CaptureChange::Take) SetCapture(window_);
  if (outcome.capture == CaptureChange::Release && GetCapture() == window_) ReleaseCapture();
  // Asked of a hidden window, Windows reports the pointer gone at once:
  // before the window shows (the move told ahead of the first frame), the
  // request waits for Show().
  if (outcome.trackLeave && IsWindowVisible(window_)) TrackLeave();
  // The tips' initial delay, as the tip control counts it.
  if (outcome.tip == TipChange::Arm) SetTimer(window_, kTipTimer, GetDoubleClickTime(), nullptr);
  if (outcome.tip == TipChange::Disarm) KillTimer(window_, kTipTimer);
  if (outcome.tip == TipChange::Show) ShowFirstTip();
  for (const ReaderEvent& event : outcome.readers) NotifyEvent(WinEventOf(event.kind), event.child);
}

void MainWindow::TrackLeave() {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
  TrackMouseEvent(&track);
}

bool MainWindow::RunHandler(HandlerRef handler) { return CallHandler(window_, controls_, form_.Words(), handler); }

// Without comctl32 (refused, missing) the menu simply shows no tips.
void MainWindow::ShowFirstTip() {
  const ControlsContext::Scope styled = controls_.Activate();
  commonControls_ = std::make_unique<CommonControls>();
  if (!commonControls_->Loaded()) return;
  tips_ = std::make_unique<Tips>(instance_, window_, form_.RightToLeft());
  for (const auto& row : form_.lProg) SyncTip(*row);
  SyncButtonTips();
  tips_->ShowNow();
}

// --- the pointer

LRESULT MainWindow::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  if (waitCursor_.Waiting()) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return TRUE;
  }
  if (reinterpret_cast<HWND>(wParam) != window_ || LOWORD(lParam) != HTCLIENT)
    return DefWindowProcW(window_, WM_SETCURSOR, wParam, lParam);
  POINT point{};
  GetCursorPos(&point);
  ScreenToClient(window_, &point);
  const InputOutcome outcome = input_.Handle(InputEvent::At(Kind::CursorWanted, point.x, point.y));
  const wchar_t* cursor = outcome.cursor == PointerShape::Hand   ? IDC_HAND
                          : outcome.cursor == PointerShape::Busy ? IDC_APPSTARTING
                                                                 : IDC_ARROW;
  SetCursor(LoadCursorW(nullptr, cursor));
  return TRUE;
}

LRESULT MainWindow::OnMouseMove(WPARAM, LPARAM lParam) {
  Feed(At(Kind::PointerMoved, lParam));
  return 0;
}

LRESULT MainWindow::OnMouseLeave(WPARAM, LPARAM) {
  Feed(InputEvent::Of(Kind::PointerLeft));
  return 0;
}

LRESULT MainWindow::OnButtonDown(WPARAM, LPARAM lParam) {
  Feed(At(Kind::ButtonDown, lParam));
  return 0;
}

LRESULT MainWindow::OnButtonUp(WPARAM, LPARAM lParam) {
  Feed(At(Kind::ButtonUp, lParam));
  return 0;
}

LRESULT MainWindow::OnDoubleClick(WPARAM, LPARAM lParam) {
  Feed(At(Kind::DoubleClick, lParam));
  return 0;
}

LRESULT MainWindow::OnCaptureChanged(WPARAM, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) != window_) Feed(InputEvent::Of(Kind::CaptureLost));
  return 0;
}

// --- the keys

LRESULT MainWindow::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (Feed(InputEvent::KeyDown(KeyOf(wParam), GetKeyState(VK_SHIFT) < 0, false))) return 0;
  return DefWindowProcW(window_, WM_KEYDOWN, wParam, lParam);
}

LRESULT MainWindow::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
  if (Feed(InputEvent::KeyDown(KeyOf(wParam), GetKeyState(VK_SHIFT) < 0, true))) return 0;
  return DefWindowProcW(window_, WM_SYSKEYDOWN, wParam, lParam);
}

LRESULT MainWindow::OnChar(WPARAM wParam, LPARAM) {
  Feed(InputEvent::Typed(static_cast<wchar_t>(wParam), false));
  return 0;
}

LRESULT MainWindow::OnSysChar(WPARAM wParam, LPARAM lParam) {
  if (Feed(InputEvent::Typed(static_cast<wchar_t>(wParam), true))) return 0;
  return DefWindowProcW(window_, WM_SYSCHAR, wParam, lParam);
}

LRESULT MainWindow::OnSetFocus(WPARAM, LPARAM) {
  Feed(InputEvent::Of(Kind::FocusGained));
  return 0;
}

LRESULT MainWindow::OnKillFocus(WPARAM, LPARAM) {
  Feed(InputEvent::Of(Kind::FocusLost));
  return 0;
}

LRESULT MainWindow::OnUpdateUiState(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProcW(window_, WM_UPDATEUISTATE, wParam, lParam);
  const WORD action = LOWORD(wParam);
  if ((HIWORD(wParam) & UISF_HIDEFOCUS) && (action == UIS_SET || action == UIS_CLEAR))
    Feed(InputEvent::Ui(action == UIS_SET));
  return result;
}

// --- the timers, a screen reader's default action

LRESULT MainWindow::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam == kRunProgramTimer) {
    Feed(InputEvent::TimerFired(InputTimer::RunProgram));
  } else if (wParam == kTipTimer) {
    KillTimer(window_, kTipTimer);  // once
    POINT point{};
    GetCursorPos(&point);
    const bool over = WindowFromPoint(point) == window_;
    ScreenToClient(window_, &point);
    Feed(over ? InputEvent::TimerFired(InputTimer::Tip, point.x, point.y) : InputEvent::TimerFired(InputTimer::Tip));
  }
  return 0;
}

void MainWindow::ActivateLater(MenuItem item) {
  if (window_) PostMessageW(window_, kActivateItem, static_cast<WPARAM>(item.kind), static_cast<LPARAM>(item.index));
}

LRESULT MainWindow::OnActivateItem(WPARAM wParam, LPARAM lParam) {
  if (wParam == static_cast<WPARAM>(MenuItem::Kind::Row) || wParam == static_cast<WPARAM>(MenuItem::Kind::ToolButton))
    Feed(InputEvent::Default(MenuItem{static_cast<MenuItem::Kind>(wParam), static_cast<int>(lParam)}));
  return 0;
}
