#include "ui/MenuInput.h"

#include <utility>

#include "ui/AccessibleMenu.h"
#include "ui/WindowLayout.h"

namespace {

// The key as the hot item's state machine reads it; nothing for a key that
// goes on to Windows. Alt and a key is Windows' (Alt+F4, Alt+Space), except
// Alt+Left, which goes back as in a browser: Alt+Right when the menu reads
// right to left, where going back points right.
std::optional<MenuKey> MenuKeyOf(InputKey key, bool shift, bool alt, bool rightToLeft) {
  const InputKey backward = rightToLeft ? InputKey::Right : InputKey::Left;
  if (alt) return key == backward ? std::optional(MenuKey::Back) : std::nullopt;
  switch (key) {
    case InputKey::Tab: return shift ? MenuKey::ShiftTab : MenuKey::Tab;
    case InputKey::Down: return MenuKey::Down;
    case InputKey::Up: return MenuKey::Up;
    case InputKey::Home: return MenuKey::Home;
    case InputKey::End: return MenuKey::End;
    case InputKey::Enter: return MenuKey::Enter;
    case InputKey::Space: return MenuKey::Space;
    case InputKey::Escape: return MenuKey::Escape;
    case InputKey::Backspace: return MenuKey::Back;
    case InputKey::Left:
    case InputKey::Right:
    case InputKey::Other: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

MenuInput::MenuInput(TfMain& form, IInputHost& host, int dpi)
    : form_(form), host_(host), dpi_(dpi), tracker_(form.lTitre), focus_(form) {}

InputOutcome MenuInput::Handle(const InputEvent& e) {
  InputOutcome out;
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerMoved: PointerMoved(e.x, e.y, out); break;
    case Kind::ButtonDown: ButtonDown(e.x, e.y, out); break;
    case Kind::ButtonUp: ButtonUp(e.x, e.y, out); break;
    case Kind::DoubleClick:
      // The second press of a double click starts no click on a row (it
      // launches once), but presses a tool button as any press does.
      if (ButtonAt(e.x, e.y) >= 0)
        ButtonDown(e.x, e.y, out);
      else
        tracker_.CancelPress();
      break;
    case Kind::Key: KeyDown(e, out); break;
    case Kind::Char: Typed(e, out); break;
    case Kind::FocusGained:
      hasKeyboard_ = true;
      Repaint(focus_.FocusRectangleItem(), out);
      if (focus_.KeyboardItem()) TellFocus(out);
      break;
    case Kind::FocusLost:
      hasKeyboard_ = false;
      Repaint(focus_.FocusRectangleItem(), out);
      break;
    case Kind::CaptureLost: CaptureLost(out); break;
    case Kind::PointerLeft:
      // Asked for over a tool button only: its hot glyph goes. The rows have
      // no leave handler.
      trackingLeave_ = false;
      lastMove_ = layout::Point{-1, -1};
      Apply(focus_.PointerOffButtons(), out);
      break;
    case Kind::Timer: TimerFired(e, out); break;
    case Kind::DefaultAction: Activate(e.item, true, out); break;
    case Kind::UiState:
      toldFocusHidden_ = e.hidden;
      Apply(focus_.SetFocusHidden(e.hidden), out);
      break;
    case Kind::CursorWanted: {
      // While a program is waited for the rows do not react: the busy arrow
      // over the menu, the plain one over the tool buttons, which still work.
      const Label* label = LabelAt(e.x, e.y);
      if (form_.Busy())
        out.cursor = ButtonAt(e.x, e.y) >= 0 ? PointerShape::Arrow : PointerShape::Busy;
      else
        out.cursor = label && label->HandCursor() ? PointerShape::Hand : PointerShape::Arrow;
      break;
    }
    case Kind::LooksChanged:
      Call({Handler::SystemLooksChanged}, [&] { form_.SystemLooksChanged(); }, out);
      // The focus rectangle may show or hide now.
      Repaint(focus_.KeyboardItem(), out);
      break;
  }
  return out;
}

MenuItem MenuInput::FocusRectangle() const {
  if (!hasKeyboard_) return MenuItem{};
  return form_.Colors().contrast ? focus_.KeyboardItem() : focus_.FocusRectangleItem();
}

// --- the pointer

void MenuInput::PointerMoved(int x, int y, InputOutcome& out) {
  // Windows also reports a move when a window appears or goes under a still
  // pointer: that is no input, and must not take the keyboard's row away.
  const bool moved = x != lastMove_.x || y != lastMove_.y;
  lastMove_ = layout::Point{x, y};
  if (!moved && focus_.Cause() == HotCause::Keyboard) return;

  if (pressedButton_ >= 0) {  // the moves belong to the pressed tool button
    const bool over = ButtonAt(x, y) == pressedButton_;
    if (std::exchange(pressedOver_, over) != over) Repaint(MenuItem::Button(pressedButton_), out);
    return;
  }
  const int button = tracker_.Pressing() ? -1 : ButtonAt(x, y);
  Label* under = button < 0 ? LabelAt(x, y) : nullptr;
  WantTip(TipItemAt(under, button), out);
  if (button >= 0) {
    // The bar lies above the title and is not background: the rows keep
    // their looks, as when the pointer crosses any child window.
    Apply(focus_.PointerOverButton(button), out);
    if (!std::exchange(trackingLeave_, true)) out.trackLeave = true;
    return;
  }
  Apply(focus_.PointerOffButtons(), out);
  // While a program is waited for the rows keep the looks the form gives
  // them (the entry under way drawn hot).
  if (form_.Busy()) return;
  // The pointer's own looks are the form's handlers'; the hot item follows.
  const PointerTracker::MoveOutcome move = tracker_.Moved(under);
  if (Label* row = move.enteredRow) {
    Call({Handler::lProg_1MouseEnter, form_.RowIndex(*row)}, [&] { form_.lProg_1MouseEnter(*row); }, out);
    Apply(focus_.PointerEnteredRow(*row), out);
  }
  if (move.overBackground) {
    Call({Handler::ImStartupMouseMove}, [&] { form_.ImStartupMouseMove(); }, out);
    Apply(focus_.PointerOverBackground(), out);
  }
}

void MenuInput::ButtonDown(int x, int y, InputOutcome& out) {
  if (const int button = ButtonAt(x, y); button >= 0) {
    pressedButton_ = button;
    pressedOver_ = true;
    out.capture = CaptureChange::Take;
    Repaint(MenuItem::Button(button), out);
    return;
  }
  if (tracker_.Pressed(LabelAt(x, y))) out.capture = CaptureChange::Take;
}

// A click is a press and a release over the same row or tool button; the
// capture goes back to Windows before the handler runs.
void MenuInput::ButtonUp(int x, int y, InputOutcome& out) {
  if (pressedButton_ >= 0) {
    const int pressed = std::exchange(pressedButton_, -1);
    pressedOver_ = false;
    out.capture = CaptureChange::Release;
    Repaint(MenuItem::Button(pressed), out);
    if (ButtonAt(x, y) == pressed) Activate(MenuItem::Button(pressed), false, out);
    return;
  }
  Label* clicked = tracker_.Released(LabelAt(x, y));
  out.capture = CaptureChange::Release;
  if (clicked) Activate(MenuItem::Row(form_.RowIndex(*clicked)), false, out);
}

// Capture lost, window hidden: the press in progress clicks nothing.
void MenuInput::CaptureLost(InputOutcome& out) {
  tracker_.CancelPress();
  if (pressedButton_ < 0) return;
  Repaint(MenuItem::Button(std::exchange(pressedButton_, -1)), out);
  pressedOver_ = false;
}

// --- the keys

void MenuInput::KeyDown(const InputEvent& e, InputOutcome& out) {
  const std::optional<MenuKey> key = MenuKeyOf(e.key, e.shift, e.alt, form_.RightToLeft());
  if (!key) {
    out.handled = false;
    return;
  }
  // While a program is waited for, Escape asks to stop after it; the other
  // keys reach the tool buttons only (the rows are no stops then).
  if (form_.Busy() && *key == MenuKey::Escape) {
    Call({Handler::AskStopAfterCurrent}, [&] { form_.AskStopAfterCurrent(); }, out);
    return;
  }
  Apply(focus_.Key(*key), out);
}

// A letter, alone or with Alt. Enter, Tab, Space and the other control
// characters were keys already; Alt and a letter no row marks goes on to
// Windows (Alt+Space).
void MenuInput::Typed(const InputEvent& e, InputOutcome& out) {
  MenuFocus::Outcome step;
  if (e.typed > L' ' && !form_.Busy() && focus_.Mnemonic(e.typed, step))
    Apply(step, out);
  else if (e.alt)
    out.handled = false;
}

// --- the timers

void MenuInput::TimerFired(const InputEvent& e, InputOutcome& out) {
  if (e.timer == InputTimer::RunProgram) {
    Call({Handler::tmrRunProgramTimer}, [&] { form_.tmrRunProgramTimer(); }, out);
    return;
  }
  if (tips_ != Tips::Armed) return;
  // Due now, if the pointer still rests on an item with a tip.
  const int button = ButtonAt(e.x, e.y);
  const MenuItem item = TipItemAt(button < 0 ? LabelAt(e.x, e.y) : nullptr, button);
  if (!item) {
    tips_ = Tips::NotDue;
    tipFor_ = MenuItem{};
    return;
  }
  tips_ = Tips::Made;
  out.tip = TipChange::Show;
  out.tipItem = item;
}

// The tips and comctl32 are made when the first tip is due, the tips'
// initial delay after the pointer came onto an item that has one, not at the
// first hover: a pointer resting on a row when the menu opens costs nothing
// before the menu is ready.
void MenuInput::WantTip(MenuItem item, InputOutcome& out) {
  if (tips_ == Tips::Made) return;
  if (!item) {
    if (tips_ == Tips::Armed) out.tip = TipChange::Disarm;
    tips_ = Tips::NotDue;
    tipFor_ = MenuItem{};
    return;
  }
  if (tips_ == Tips::Armed && item == tipFor_) return;  // on the same item, the delay runs on
  tips_ = Tips::Armed;
  tipFor_ = item;
  out.tip = TipChange::Arm;
}

MenuItem MenuInput::TipItemAt(const Label* under, int button) const {
  if (button >= 0) return form_.ToolBar1.buttons[button].hint.empty() ? MenuItem{} : MenuItem::Button(button);
  const int row = under ? form_.RowIndex(*under) : -1;
  return row >= 0 && under->ShowHint() && !under->Hint().empty() ? MenuItem::Row(row) : MenuItem{};
}

// --- activation

void MenuInput::Activate(MenuItem item, bool byKeyboard, InputOutcome& out) {
  const unsigned menuBefore = form_.MenuSerial();
  if (item.IsRow() && item.index >= 0 && item.index < kRowCount && form_.lProg[item.index]->Visible()) {
    ClickRow(item.index, out);
  } else if (item.IsButton() && item.index >= 0) {
    Call({Handler::ToolButtonClick, item.index},
         [&] { form_.ToolButtonClick(static_cast<std::size_t>(item.index)); }, out);
  }
  if (form_.MenuSerial() != menuBefore) MenuReplaced(byKeyboard, out);
}

void MenuInput::ClickRow(int index, InputOutcome& out) {
  Label& row = *form_.lProg[index];
  const unsigned menuBefore = form_.MenuSerial();
  const bool markedBefore = form_.Launched(row);
  std::optional<LaunchOutcome> launch;
  const bool returned = Call({Handler::lProg_Click, index}, [&] { launch = form_.lProg_Click(row); }, out);
  // Another menu, or nothing launched: no row was marked.
  if (!returned || !launch || form_.MenuSerial() != menuBefore || markedBefore || !form_.Launched(row)) return;
  // The launch recorded the row's entry: every row of that entry reads as
  // launched now (all the design rows at once).
  for (int i = 0; i < kRowCount; ++i)
    if (form_.lProg[i]->EntryNumber() == row.EntryNumber())
      Tell(ReaderEvent::Kind::StateChange, accessible::ChildId(focus_, MenuItem::Row(i)), out);
}

// The pointer's row and button are forgotten; the press that showed the
// menu is over.
void MenuInput::MenuReplaced(bool byKeyboard, InputOutcome& out) {
  tracker_.Forget();
  Apply(focus_.MenuReplaced(byKeyboard), out);
}

bool MenuInput::Call(HandlerCall call, HandlerRef handler, InputOutcome& out) {
  out.calls.push_back(call);
  host_.CarryOut(out.TakeEffects());
  Calling calling{&out};
  Calling* const outer = std::exchange(calling_, &calling);
  const bool returned = host_.RunHandler(handler);
  calling_ = outer;
  // The names and the order, told once the handler is done: the children's
  // ids are right only when every row is in place.
  TellNews(calling, out);
  return returned;
}

void MenuInput::TellNews(Calling& calling, InputEffects& out) {
  if (std::exchange(calling.reordered, false)) Tell(ReaderEvent::Kind::Reorder, accessible::kSelf, out);
  if (std::exchange(calling.titleNamed, false)) Tell(ReaderEvent::Kind::NameChange, accessible::kSelf, out);
  for (int i = 0; i < kRowCount; ++i)
    if (std::exchange(calling.rowNamed[i], false))
      Tell(ReaderEvent::Kind::NameChange, accessible::ChildId(focus_, MenuItem::Row(i)), out);
}

void MenuInput::ControlChanged(const Control& control, Change what) {
  if (!calling_) return;
  switch (what) {
    case Change::Caption:
      // The title also names the client object.
      if (&control == &form_.lTitre) calling_->titleNamed = true;
      if (const int row = form_.RowIndex(static_cast<const Label&>(control)); row >= 0) calling_->rowNamed[row] = true;
      // A suite's progress: the handler runs on while its program is waited
      // for, so screen readers hear of it at once.
      if (form_.Busy()) {
        InputEffects now;
        TellNews(*calling_, now);
        host_.CarryOut(now);
      }
      break;
    case Change::Visible:
    case Change::Bounds:
      calling_->reordered = true;
      Apply(focus_.RowsChanged(), *calling_->out);
      break;
    case Change::Font:
      // A row a suite has just marked: traversed for screen readers.
      if (const int row = form_.RowIndex(static_cast<const Label&>(control)); row >= 0 && form_.Busy()) {
        InputEffects now;
        Tell(ReaderEvent::Kind::StateChange, accessible::ChildId(focus_, MenuItem::Row(row)), now);
        host_.CarryOut(now);
      }
      break;
    case Change::Hint:
      break;
  }
}

// --- what a step of the hot item asks

void MenuInput::Apply(const MenuFocus::Outcome& step, InputOutcome& out) {
  for (MenuItem item : step.redraw) Repaint(item, out);
  // Windows keeps its own "hide focus rectangles" state for the window: kept
  // in line with the menu's, so both agree when the keyboard is first used.
  if (const bool hidden = focus_.FocusHidden(); hidden != toldFocusHidden_) {
    toldFocusHidden_ = hidden;
    out.focusCuesHidden = hidden;
  }
  if (step.keyboardMoved) TellFocus(out);
  if (step.activate) Activate(step.activate, true, out);
}

void MenuInput::Repaint(MenuItem item, InputOutcome& out) {
  if (item) out.repaint.push_back(item);
}

void MenuInput::Tell(ReaderEvent::Kind kind, long child, InputEffects& out) {
  if (child != accessible::kNoChild) out.readers.push_back(ReaderEvent{kind, child});
}

// Readers follow the keyboard's item while the window has the keyboard.
void MenuInput::TellFocus(InputOutcome& out) {
  if (!hasKeyboard_) return;
  const MenuItem item = focus_.KeyboardItem();
  Tell(ReaderEvent::Kind::Focus, item ? accessible::ChildId(focus_, item) : accessible::kSelf, out);
}

Label* MenuInput::LabelAt(int x, int y) const { return layout::LabelAt(form_.Children(), x, y, dpi_); }

int MenuInput::ButtonAt(int x, int y) const { return layout::ToolButtonAt(form_.ToolBar1, x, y, dpi_); }
