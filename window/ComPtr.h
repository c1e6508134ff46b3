// Owner of one COM reference: released once, on every path out of the scope.
#pragma once

#include "platform/Owned.h"

template <class Interface>
struct ComKind {
  using Handle = Interface*;
  static Handle None() { return nullptr; }
  static bool Valid(Handle pointer) { return pointer != nullptr; }
  static void Free(Handle pointer) { pointer->Release(); }
};
// Takes over a reference the caller holds (a new object's, or one returned);
// put() for a call that hands back a new reference through Interface**.
template <class Interface>
using ComPtr = Owned<ComKind<Interface>>;
