// What the client object for screen readers asks of the main window.
#pragma once

#include <windows.h>

#include "ui/AccessibleMenu.h"

class AccessibleHost {
public:
  virtual accessible::Tree DescribeMenu() const = 0;
  // Activates the row or presses the button as a click does, once the
  // caller has had its answer (a launch may show a message box).
  virtual void ActivateLater(MenuItem item) = 0;
  virtual HWND Window() const = 0;

protected:
  ~AccessibleHost() = default;
};
