// Owner of a library loaded at run time: freed with its owner.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

struct ModuleKind {
  using Handle = HMODULE;
  static Handle None() { return nullptr; }
  static bool Valid(Handle module) { return module != nullptr; }
  static void Free(Handle module) { ::FreeLibrary(module); }
};
using OwnedModule = Owned<ModuleKind>;
