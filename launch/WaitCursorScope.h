#pragma once

#include "platform/Services.h"

// The hourglass for the whole application while a launch is under way; the
// default cursor comes back however the launch ends.
class WaitCursorScope {
public:
  explicit WaitCursorScope(IWaitCursor& cursor) : cursor_(cursor) { cursor_.SetWait(true); }
  ~WaitCursorScope() { cursor_.SetWait(false); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
  IWaitCursor& cursor_;
};
