#include "ui/PointerTracker.h"

PointerTracker::MoveOutcome PointerTracker::Moved(Label* under) {
  MoveOutcome outcome;
  if (under != current_ && IsRow(under)) outcome.enteredRow = under;
  current_ = under;
  outcome.overBackground = !under && !pressed_;
  return outcome;
}

bool PointerTracker::Pressed(Label* under) {
  pressed_ = IsRow(under) ? under : nullptr;
  return pressed_ != nullptr;
}

Label* PointerTracker::Released(Label* under) {
  Label* clicked = (pressed_ && under == pressed_) ? pressed_ : nullptr;
  pressed_ = nullptr;
  return clicked;
}
