// While a program is waited for: the rows do not react and closing asks
// first. A scope inside another (a suite's programs) changes nothing; the
// outermost, ending, forgets the stop asked for and closes the window when
// the person asked for that meanwhile.
#pragma once

#include <utility>

#include "ui/uMain.h"

class TfMain::BusyScope {
public:
  explicit BusyScope(TfMain& form) : form_(form), outer_(!form.busy_) { form_.busy_ = true; }
  ~BusyScope() {
    if (!outer_) return;
    form_.busy_ = false;
    form_.stopAfterCurrent_ = false;
    if (std::exchange(form_.closeAfter_, false)) form_.services_.application.CloseMainWindow();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

private:
  TfMain& form_;
  bool outer_;
};
