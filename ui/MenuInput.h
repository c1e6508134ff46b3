// The menu's one input model: every input the window receives (the pointer,
// its button, the keys, the keyboard focus, the timers, a screen reader's
// default action, Windows' UI state and its settings) comes in as a plain
// event, and one outcome goes back: the handlers of the form called for it,
// in their order, what to repaint, the capture to take or release, the tip
// to arm or show, the UI state to tell Windows, what screen readers must
// hear, the cursor.
// The order of the handlers is written here, once; the window translates
// messages into events and carries the outcomes out.
//
// The form's handlers are called through the host, which catches and shows
// what they raise; before each call the host carries out what the event has
// decided so far (a release of the capture, the repaint of a released tool
// button, the keyboard's focus), so a handler that shows a message box finds
// the window as the user should see it. What a handler changed is learnt from
// the form's own answers: the launch's outcome, the menu serial, whether a row
// is launched, and the controls' change notices during the call.
#pragma once

#include <array>
#include <optional>
#include <type_traits>
#include <utility>

#include "ui/FewItems.h"
#include "ui/MenuFocus.h"
#include "ui/PointerTracker.h"
#include "ui/WindowLayout.h"
#include "ui/uMain.h"

// The keys the menu answers, as the window reads them; every other key is
// Other and goes on to Windows.
enum class InputKey : unsigned char { Tab, Down, Up, Home, End, Enter, Space, Escape, Backspace, Left, Right, Other };

enum class InputTimer : unsigned char { RunProgram, Tip };

struct InputEvent {
  enum class Kind : unsigned char {
    PointerMoved,   // x, y
    ButtonDown,     // x, y: the left button
    ButtonUp,       // x, y
    DoubleClick,    // x, y: the second press of a double click
    Key,            // key, shift, alt
    Char,           // typed, alt
    FocusGained,
    FocusLost,
    CaptureLost,    // to another window
    PointerLeft,    // the pointer left the window (asked for over the tool bar)
    Timer,          // timer; for the tip's, x, y: where the pointer is now
    DefaultAction,  // item: a screen reader's default action, now due
    UiState,        // hidden: Windows' focus rectangles hidden, or shown
    CursorWanted,   // x, y: Windows asks which pointer to show there
    LooksChanged,   // Windows' settings or theme changed (high contrast, its colours)
  };
  Kind kind = Kind::PointerMoved;
  int x = 0, y = 0;  // client pixels at the window's resolution
  InputKey key = InputKey::Other;
  bool shift = false, alt = false;
  wchar_t typed = 0;
  InputTimer timer = InputTimer::RunProgram;
  MenuItem item;
  bool hidden = false;

  static InputEvent At(Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
  }
  static InputEvent Of(Kind kind) { return At(kind, 0, 0); }
  static InputEvent KeyDown(InputKey key, bool shift, bool alt) {
    InputEvent e = Of(Kind::Key);
    e.key = key;
    e.shift = shift;
    e.alt = alt;
    return e;
  }
  static InputEvent Typed(wchar_t typed, bool alt) {
    InputEvent e = Of(Kind::Char);
    e.typed = typed;
    e.alt = alt;
    return e;
  }
  static InputEvent TimerFired(InputTimer timer, int x = -1, int y = -1) {
    InputEvent e = At(Kind::Timer, x, y);
    e.timer = timer;
    return e;
  }
  static InputEvent Default(MenuItem item) {
    InputEvent e = Of(Kind::DefaultAction);
    e.item = item;
    return e;
  }
  static InputEvent Ui(bool focusHidden) {
    InputEvent e = Of(Kind::UiState);
    e.hidden = focusHidden;
    return e;
  }
};

// The form's handlers the model calls, by their names.
enum class Handler : unsigned char {
  lProg_1MouseEnter,
  ImStartupMouseMove,
  lProg_Click,
  ToolButtonClick,
  tmrRunProgramTimer,
  AskStopAfterCurrent,  // Escape while a program is waited for
  SystemLooksChanged,
};

struct HandlerCall {
  Handler handler = Handler::lProg_Click;
  int index = -1;  // the 0-based row (lProg) or tool button; -1 for the others
  friend bool operator==(const HandlerCall&, const HandlerCall&) = default;
};

// What a screen reader must hear, with Active Accessibility's child ids
// (accessible::kSelf for the client).
struct ReaderEvent {
  enum class Kind : unsigned char { Focus, StateChange, Reorder, NameChange };
  Kind kind = Kind::Focus;
  long child = 0;
  friend bool operator==(const ReaderEvent&, const ReaderEvent&) = default;
};

enum class CaptureChange : unsigned char { None, Take, Release };
// Arm: start the tip timer (the tips' initial delay), or start it again for
// another item; Disarm: stop it; Show: the tip is due for `tipItem`, make
// the tips (the first time) and show it now. Once made, the tip control
// follows the pointer by itself.
enum class TipChange : unsigned char { None, Arm, Disarm, Show };
// Busy: the arrow with the hourglass, over the menu while a program is waited for.
enum class PointerShape : unsigned char { None, Arrow, Hand, Busy };

// What the window carries out for an input.
struct InputEffects {
  FewItems<MenuItem, 8> repaint;   // drawn otherwise now: hot or pressed glyph, focus rectangle
  CaptureChange capture = CaptureChange::None;
  bool trackLeave = false;         // ask Windows to tell when the pointer leaves the window
  std::optional<bool> focusCuesHidden;  // Windows' UISF_HIDEFOCUS to set (true) or clear
  TipChange tip = TipChange::None;
  MenuItem tipItem;
  // At most: a focus, the order, the title's and every row's name, a focus.
  FewItems<ReaderEvent, 16> readers;
};

struct InputOutcome : InputEffects {
  FewItems<HandlerCall, 4> calls;  // called, in this order
  PointerShape cursor = PointerShape::None;
  bool handled = true;  // false: Windows' default handling applies (Alt+F4, Alt+Space)

  // What is carried out before a handler runs; the outcome keeps the rest.
  InputEffects TakeEffects() { return std::exchange(static_cast<InputEffects&>(*this), InputEffects{}); }
};

// A handler to run, by reference: the host runs it inside its guard.
class HandlerRef {
public:
  template <class Function>
  HandlerRef(Function&& function)
      : object_(&function), call_([](void* f) { (*static_cast<std::remove_reference_t<Function>*>(f))(); }) {}
  void operator()() const { call_(object_); }

private:
  void* object_;
  void (*call_)(void*);
};

// What the model asks of the window while it decides.
class IInputHost {
public:
  // Carries out `effects` (they come before the handler that follows).
  virtual void CarryOut(const InputEffects& effects) = 0;
  // Runs a handler of the form; false when it raised a failure (shown by
  // the host, and the run goes on).
  virtual bool RunHandler(HandlerRef handler) = 0;

protected:
  ~IInputHost() = default;
};

class MenuInput {
public:
  // `dpi`: the resolution the window draws the 96-dpi layout at.
  MenuInput(TfMain& form, IInputHost& host, int dpi);
  MenuInput(const MenuInput&) = delete;
  MenuInput& operator=(const MenuInput&) = delete;

  InputOutcome Handle(const InputEvent& event);

  // A control of the form changed (the window, their observer, passes it on).
  // Heard only while a handler called from here runs: another menu shown
  // tells readers of the new names and order, and drops a hot row no longer
  // shown.
  void ControlChanged(const Control& control, Change what);

  // For drawing and for screen readers.
  const MenuFocus& Focus() const { return focus_; }
  MenuItem Hot() const { return focus_.Hot(); }
  // The tool button drawn pressed (held by the pointer, which is over it), or -1.
  int PressedButton() const { return pressedOver_ ? pressedButton_ : -1; }
  // The item drawn with a focus rectangle: the keyboard's, while the window
  // has the keyboard and focus rectangles show (always, under high contrast).
  MenuItem FocusRectangle() const;
  bool HasKeyboard() const { return hasKeyboard_; }
  // Windows was asked to tell when the pointer leaves the window.
  bool TrackingLeave() const { return trackingLeave_; }

private:
  // A handler call in progress: the outcome it adds to, and the notices
  // heard meanwhile.
  struct Calling {
    InputOutcome* out;
    bool reordered = false;
    bool titleNamed = false;
    std::array<bool, kRowCount> rowNamed{};
  };

  void PointerMoved(int x, int y, InputOutcome& out);
  void ButtonDown(int x, int y, InputOutcome& out);
  void ButtonUp(int x, int y, InputOutcome& out);
  void KeyDown(const InputEvent& event, InputOutcome& out);
  void Typed(const InputEvent& event, InputOutcome& out);
  void TimerFired(const InputEvent& event, InputOutcome& out);
  void CaptureLost(InputOutcome& out);

  // A row's click or a tool button's press, from the pointer, a key or a
  // screen reader alike; `byKeyboard` says where the hot item goes when it
  // shows another menu.
  void Activate(MenuItem item, bool byKeyboard, InputOutcome& out);
  void ClickRow(int index, InputOutcome& out);
  void MenuReplaced(bool byKeyboard, InputOutcome& out);
  // Runs a handler: what was decided before it is carried out first.
  bool Call(HandlerCall call, HandlerRef handler, InputOutcome& out);

  void Apply(const MenuFocus::Outcome& step, InputOutcome& out);
  void Repaint(MenuItem item, InputOutcome& out);
  void Tell(ReaderEvent::Kind kind, long child, InputEffects& out);
  // The names and the order heard during a call, told and forgotten.
  void TellNews(Calling& calling, InputEffects& out);
  void TellFocus(InputOutcome& out);
  // Arms the tip's timer over an item that has a tip; stops it elsewhere.
  void WantTip(MenuItem item, InputOutcome& out);

  Label* LabelAt(int x, int y) const;
  int ButtonAt(int x, int y) const;
  // The row or tool button under the point with a tip to show, or none.
  MenuItem TipItemAt(const Label* under, int button) const;

  TfMain& form_;
  IInputHost& host_;
  const int dpi_;
  PointerTracker tracker_;
  MenuFocus focus_;
  Calling* calling_ = nullptr;
  int pressedButton_ = -1;  // a tool button holding the pressed pointer button
  bool pressedOver_ = false;  // and the pointer is over it
  bool trackingLeave_ = false;
  layout::Point lastMove_{-1, -1};
  bool hasKeyboard_ = false;
  bool toldFocusHidden_ = true;  // UISF_HIDEFOCUS as last told to Windows (or told by it)
  enum class Tips : unsigned char { NotDue, Armed, Made } tips_ = Tips::NotDue;
  MenuItem tipFor_;
};
