// The main window's input: the pointer over the rows, the background and the
// tool bar, the keys, and what the hot item's changes ask of the window.
#include <windowsx.h>

#include <optional>
#include <utility>

#include "ui/WindowLayout.h"
#include "window/MainWindow.h"

namespace {

std::optional<MenuKey> MenuKeyOf(WPARAM key) {
  switch (key) {
    case VK_TAB:
      return GetKeyState(VK_SHIFT) < 0 ? MenuKey::ShiftTab : MenuKey::Tab;
    case VK_DOWN:
      return MenuKey::Down;
    case VK_UP:
      return MenuKey::Up;
    case VK_HOME:
      return MenuKey::Home;
    case VK_END:
      return MenuKey::End;
    case VK_RETURN:
      return MenuKey::Enter;
    case VK_SPACE:
      return MenuKey::Space;
    case VK_ESCAPE:
      return MenuKey::Escape;
    case VK_BACK:
      return MenuKey::Back;
    default:
      return std::nullopt;
  }
}

}  // namespace

Label* MainWindow::LabelAt(LPARAM position) const {
  return layout::LabelAt(form_.Children(), GET_X_LPARAM(position), GET_Y_LPARAM(position), dpi_);
}

void MainWindow::Apply(const MenuFocus::Outcome& outcome) {
  for (MenuItem item : outcome.redraw) InvalidateItem(item);
  SyncUiState();
  if (outcome.keyboardMoved) NotifyFocus();
  if (outcome.activate) Activate(outcome.activate, true);
}

void MainWindow::Activate(MenuItem item, bool byKeyboard) {
  const unsigned menuBefore = form_.MenuSerial();
  if (item.IsRow() && item.index >= 0 && item.index < kRowCount && form_.lProg[item.index]->Visible())
    ActivateRow(*form_.lProg[item.index]);
  else if (item.IsButton() && item.index >= 0)
    Call([&] { form_.ToolButtonClick(static_cast<std::size_t>(item.index)); });
  if (form_.MenuSerial() != menuBefore) MenuReplaced(byKeyboard);
}

void MainWindow::ActivateRow(Label& row) {
  const unsigned menuBefore = form_.MenuSerial();
  bool launchedBefore[kRowCount];
  for (int i = 0; i < kRowCount; ++i) launchedBefore[i] = form_.Launched(*form_.lProg[i]);
  Call([&] { form_.lProg_Click(row); });
  if (form_.MenuSerial() != menuBefore) return;  // another menu: no row was launched
  // Screen readers hear of each row the launch marked (all design rows at once).
  for (int i = 0; i < kRowCount; ++i)
    if (!launchedBefore[i] && form_.Launched(*form_.lProg[i]))
      NotifyEvent(EVENT_OBJECT_STATECHANGE, accessible::ChildId(focus_, MenuItem::Row(i)));
}

// The pointer's row and button are forgotten; the press that showed the
// menu is over.
void MainWindow::MenuReplaced(bool byKeyboard) {
  tracker_.Forget();
  Apply(focus_.MenuReplaced(byKeyboard));
}

// Windows keeps its own "hide focus rectangles" state for the window: kept
// in line with the menu's, so both agree when the keyboard is first used.
void MainWindow::SyncUiState() {
  const bool hidden = focus_.FocusHidden();
  if (hidden == uiFocusHidden_ || !window_) return;
  uiFocusHidden_ = hidden;
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(hidden ? UIS_SET : UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

LRESULT MainWindow::OnUpdateUiState(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProcW(window_, WM_UPDATEUISTATE, wParam, lParam);
  const WORD action = LOWORD(wParam);
  if ((HIWORD(wParam) & UISF_HIDEFOCUS) && (action == UIS_SET || action == UIS_CLEAR)) {
    uiFocusHidden_ = action == UIS_SET;
    Apply(focus_.SetFocusHidden(uiFocusHidden_));
  }
  return result;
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
  const Label* label = layout::LabelAt(form_.Children(), point.x, point.y, dpi_);
  // While a program is waited for the rows do not react: the busy arrow
  // over the menu, the plain one over the tool buttons, which still work.
  const bool overButton = drawnBar_.ButtonAt(point.x, point.y) >= 0;
  const wchar_t* cursor = form_.Busy() ? (overButton ? IDC_ARROW : IDC_APPSTARTING)
                                       : label && label->HandCursor() ? IDC_HAND : IDC_ARROW;
  SetCursor(LoadCursorW(nullptr, cursor));
  return TRUE;
}

LRESULT MainWindow::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Windows also reports a move when a window appears or goes under a still
  // pointer: that is no input, and must not take the keyboard's row away.
  const bool moved = at.x != lastMove_.x || at.y != lastMove_.y;
  lastMove_ = at;
  if (!moved && focus_.Cause() == HotCause::Keyboard) return 0;

  if (pressedButton_ >= 0) {  // the moves belong to the pressed tool button
    const bool over = drawnBar_.ButtonAt(at.x, at.y) == pressedButton_;
    if (std::exchange(pressedOver_, over) != over) InvalidateItem(MenuItem::Button(pressedButton_));
    return 0;
  }
  const int button = tracker_.Pressing() ? -1 : drawnBar_.ButtonAt(at.x, at.y);
  Label* under = button < 0 ? LabelAt(lParam) : nullptr;
  WantTips(under, button, wParam, lParam);
  if (button >= 0) {
    // The bar lies above the title and is not background: the rows keep
    // their looks, as when the pointer crosses any child window.
    Apply(focus_.PointerOverButton(button));
    TrackLeave();
    return 0;
  }
  Apply(focus_.PointerOffButtons());
  // While a program is waited for the rows keep the looks the form gives
  // them (the entry under way drawn hot).
  if (form_.Busy()) return 0;
  const PointerTracker::MoveOutcome outcome = tracker_.Moved(under);
  if (outcome.enteredRow) {
    Call([&] { form_.lProg_1MouseEnter(*outcome.enteredRow); });
    Apply(focus_.PointerEnteredRow(*outcome.enteredRow));
  }
  if (outcome.overBackground) {
    Call([&] { form_.ImStartupMouseMove(); });
    Apply(focus_.PointerOverBackground());
  }
  return 0;
}

// Asked for over a tool button only: its hot glyph goes when the pointer
// leaves the window. The rows have no leave handler.
void MainWindow::TrackLeave() {
  if (trackingLeave_) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
  trackingLeave_ = TrackMouseEvent(&track) != FALSE;
}

LRESULT MainWindow::OnMouseLeave(WPARAM, LPARAM) {
  trackingLeave_ = false;
  lastMove_ = POINT{-1, -1};
  Apply(focus_.PointerOffButtons());
  return 0;
}

void MainWindow::WantTips(const Label* under, int button, WPARAM wParam, LPARAM lParam) {
  if (tipsTried_) return;
  const bool wanted = (button >= 0 && !form_.ToolBar1.buttons[button].hint.empty()) ||
                      (under && form_.RowIndex(*under) >= 0 && under->ShowHint() && !under->Hint().empty());
  if (!wanted) return;
  // Without comctl32 (refused, missing) the menu simply shows no tips.
  tipsTried_ = true;
  controls_ = std::make_unique<CommonControls>();
  if (!controls_->Loaded()) return;
  tips_ = std::make_unique<Tips>(instance_, window_);
  for (const auto& row : form_.lProg) SyncTip(*row);
  SyncButtonTips();
  MSG move{};
  move.hwnd = window_;
  move.message = WM_MOUSEMOVE;
  move.wParam = wParam;
  move.lParam = lParam;
  move.time = static_cast<DWORD>(GetMessageTime());
  const DWORD position = GetMessagePos();
  move.pt = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  tips_->Relay(move);
}

LRESULT MainWindow::OnButtonDown(WPARAM, LPARAM lParam) {
  const int button = drawnBar_.ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  if (button >= 0) {
    pressedButton_ = button;
    pressedOver_ = true;
    SetCapture(window_);
    InvalidateItem(MenuItem::Button(button));
    return 0;
  }
  if (tracker_.Pressed(LabelAt(lParam))) SetCapture(window_);
  return 0;
}

LRESULT MainWindow::OnButtonUp(WPARAM, LPARAM lParam) {
  if (pressedButton_ >= 0) {
    const int pressed = std::exchange(pressedButton_, -1);
    pressedOver_ = false;
    if (GetCapture() == window_) ReleaseCapture();
    InvalidateItem(MenuItem::Button(pressed));
    if (drawnBar_.ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) == pressed)
      Activate(MenuItem::Button(pressed), false);
    return 0;
  }
  Label* clicked = tracker_.Released(LabelAt(lParam));
  if (GetCapture() == window_) ReleaseCapture();
  if (clicked) Activate(MenuItem::Row(form_.RowIndex(*clicked)), false);
  return 0;
}

// The second press of a double click starts no click on a row (it launches
// once), but presses a tool button as any press does.
LRESULT MainWindow::OnDoubleClick(WPARAM wParam, LPARAM lParam) {
  if (drawnBar_.ButtonAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) >= 0) return OnButtonDown(wParam, lParam);
  tracker_.CancelPress();
  return 0;
}

LRESULT MainWindow::OnCaptureChanged(WPARAM, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == window_) return 0;
  tracker_.CancelPress();
  if (pressedButton_ >= 0) {
    InvalidateItem(MenuItem::Button(std::exchange(pressedButton_, -1)));
    pressedOver_ = false;
  }
  return 0;
}

// --- the keys

LRESULT MainWindow::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  const std::optional<MenuKey> key = MenuKeyOf(wParam);
  if (!key) return DefWindowProcW(window_, WM_KEYDOWN, wParam, lParam);
  // While a program is waited for, Escape asks to stop after it; the other
  // keys reach the tool buttons only (the rows are no stops then).
  if (form_.Busy() && *key == MenuKey::Escape) {
    Call([&] { form_.AskStopAfterCurrent(); });
    return 0;
  }
  Apply(focus_.Key(*key));
  return 0;
}

// Alt+Left goes back, as in a browser; every other key with Alt goes on to
// Windows (Alt+F4).
LRESULT MainWindow::OnSysKeyDown(WPARAM wParam, LPARAM lParam) {
  if (wParam != VK_LEFT) return DefWindowProcW(window_, WM_SYSKEYDOWN, wParam, lParam);
  Apply(focus_.Key(MenuKey::Back));
  return 0;
}

// A letter alone, while the menu has the keyboard. Enter, Tab, Space and the
// other control characters were keys already.
LRESULT MainWindow::OnChar(WPARAM wParam, LPARAM) {
  MenuFocus::Outcome outcome;
  if (wParam > L' ' && !form_.Busy() && focus_.Mnemonic(static_cast<wchar_t>(wParam), outcome)) Apply(outcome);
  return 0;
}

// Alt and a letter; any other goes on to Windows (Alt+Space, Alt+F4).
LRESULT MainWindow::OnSysChar(WPARAM wParam, LPARAM lParam) {
  MenuFocus::Outcome outcome;
  if (wParam > L' ' && !form_.Busy() && focus_.Mnemonic(static_cast<wchar_t>(wParam), outcome)) {
    Apply(outcome);
    return 0;
  }
  return DefWindowProcW(window_, WM_SYSCHAR, wParam, lParam);
}

LRESULT MainWindow::OnSetFocus(WPARAM, LPARAM) {
  hasKeyboard_ = true;
  InvalidateItem(focus_.FocusRectangleItem());
  if (focus_.KeyboardItem()) NotifyFocus();
  return 0;
}

LRESULT MainWindow::OnKillFocus(WPARAM, LPARAM) {
  hasKeyboard_ = false;
  InvalidateItem(focus_.FocusRectangleItem());
  return 0;
}

void MainWindow::ActivateLater(MenuItem item) {
  if (window_) PostMessageW(window_, kActivateItem, static_cast<WPARAM>(item.kind), static_cast<LPARAM>(item.index));
}

LRESULT MainWindow::OnActivateItem(WPARAM wParam, LPARAM lParam) {
  if (wParam == static_cast<WPARAM>(MenuItem::Kind::Row) || wParam == static_cast<WPARAM>(MenuItem::Kind::ToolButton))
    Activate(MenuItem{static_cast<MenuItem::Kind>(wParam), static_cast<int>(lParam)}, true);
  return 0;
}
