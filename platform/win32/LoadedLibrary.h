// A system library loaded at run time rather than imported, so that its cost
// is paid when it is first needed, not at start-up; from the system folder
// only. Freed with its owner.
#pragma once

#include <windows.h>

#include "platform/win32/ModuleHandle.h"
#include "platform/win32/SystemLibrary.h"

class LoadedLibrary {
public:
  explicit LoadedLibrary(const wchar_t* name) : module_(LoadSystemLibrary(name)) {}

  explicit operator bool() const { return static_cast<bool>(module_); }

  // Sets `function` to the export `name`; false (and null) when it is missing.
  template <class Function>
  bool Find(const char* name, Function& function) const {
    function = module_ ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_.get(), name)))
                       : nullptr;
    return function != nullptr;
  }

private:
  OwnedModule module_;
};
