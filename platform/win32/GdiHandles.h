// Owners of GDI objects and of device contexts made with CreateCompatibleDC,
// for the window's drawing and the checker's measuring.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

// A font, brush, bitmap or region, deleted with the owner.
template <class ObjectHandle>
using OwnedGdiObject = Owned<FreedBy<ObjectHandle, &::DeleteObject>>;
using OwnedFont = OwnedGdiObject<HFONT>;
using OwnedBrush = OwnedGdiObject<HBRUSH>;
using OwnedBitmap = OwnedGdiObject<HBITMAP>;
using OwnedRegion = OwnedGdiObject<HRGN>;

// A memory device context.
using OwnedMemoryDc = Owned<FreedBy<HDC, &::DeleteDC>>;
