// Turns the pointer's moves and presses over the main window into the
// handlers to call. The window layer finds the label under the pointer and
// calls the handlers; this keeps what was under it before.
#pragma once

#include "ui/Controls.h"

class PointerTracker {
public:
  // `title` is the one label that is not a row.
  explicit PointerTracker(const Label& title) : title_(title) {}

  struct MoveOutcome {
    Label* enteredRow = nullptr;  // call the row's enter handler
    bool overBackground = false;  // call the background's move handler
  };

  // `under`: the visible label under the pointer, or null over the picture.
  // Entering is reported when the label under the pointer changes to a row;
  // the background is reported on every move over it, except while a row
  // holds the pressed button (the moves then belong to that row).
  MoveOutcome Moved(Label* under);

  // A press on a row starts a click; anywhere else it starts nothing.
  // Returns true when a row now holds the button (the caller captures).
  bool Pressed(Label* under);
  // The row clicked: the one pressed, when the button is released over it.
  Label* Released(Label* under);
  // Capture lost, window hidden: the press in progress clicks nothing.
  void CancelPress() { pressed_ = nullptr; }
  // The rows now say something else: the row under the pointer is entered
  // anew at the next move.
  void Forget() {
    current_ = nullptr;
    pressed_ = nullptr;
  }
  // A row holds the pressed button: the pointer's moves belong to it.
  bool Pressing() const { return pressed_ != nullptr; }

private:
  bool IsRow(const Label* label) const { return label && label != &title_; }

  const Label& title_;
  Label* current_ = nullptr;
  Label* pressed_ = nullptr;
};
