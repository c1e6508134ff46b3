// comctl32, loaded at run time rather than imported, and only when the first
// tip is wanted: the start-up path loads nothing the bare window does not.
// Made inside the controls' context (platform/win32/ControlsContext.h), which
// selects version 6 (where the system resolves the name, see
// platform/win32/SystemLibrary.h).
#pragma once

#include "platform/win32/LoadedLibrary.h"

class CommonControls {
public:
  // Loads the library and registers the tool-tip class. Loaded() is false
  // when the library or its function is missing, or the class was refused.
  CommonControls();
  CommonControls(const CommonControls&) = delete;
  CommonControls& operator=(const CommonControls&) = delete;

  bool Loaded() const { return loaded_; }

private:
  LoadedLibrary library_{L"comctl32.dll"};
  bool loaded_ = false;
};
