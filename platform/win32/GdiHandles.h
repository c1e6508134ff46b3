// Owners of GDI objects and of device contexts made with CreateCompatibleDC,
// for the window's drawing and the checker's measuring.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

// A font, brush, bitmap or region, deleted with the owner.
template <class ObjectHandle>
struct GdiObjectKind {
  using Handle = ObjectHandle;
  static Handle None() { return nullptr; }
  static bool Valid(Handle object) { return object != nullptr; }
  static void Free(Handle object) { ::DeleteObject(object); }
};
using OwnedFont = Owned<GdiObjectKind<HFONT>>;
using OwnedBrush = Owned<GdiObjectKind<HBRUSH>>;
using OwnedBitmap = Owned<GdiObjectKind<HBITMAP>>;
using OwnedRegion = Owned<GdiObjectKind<HRGN>>;

// A memory device context.
struct MemoryDcKind {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Valid(Handle dc) { return dc != nullptr; }
  static void Free(Handle dc) { ::DeleteDC(dc); }
};
using OwnedMemoryDc = Owned<MemoryDcKind>;
