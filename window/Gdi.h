// The window's GDI owners (platform/win32/GdiHandles.h holds the objects'
// and memory DCs' kinds), the screen's device context, and the scopes that
// select an object or paint and put things back.
#pragma once

#include <windows.h>

#include "platform/Owned.h"
#include "platform/win32/GdiHandles.h"

// A memory device context compatible with `reference` (the screen when null).
class MemoryDc : public OwnedMemoryDc {
public:
  explicit MemoryDc(HDC reference) : OwnedMemoryDc(CreateCompatibleDC(reference)) {}
};

// The screen's device context, for measuring and for compatible bitmaps.
struct ScreenDcKind {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Valid(Handle dc) { return dc != nullptr; }
  static void Free(Handle dc) { ReleaseDC(nullptr, dc); }
};
class ScreenDc : public Owned<ScreenDcKind> {
public:
  ScreenDc() : Owned(GetDC(nullptr)) {}
};

// Selects an object into a device context and puts the previous one back.
class SelectedObject {
public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

private:
  HDC dc_;
  HGDIOBJ previous_;
};

// BeginPaint .. EndPaint.
class PaintScope {
public:
  explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
  ~PaintScope() { EndPaint(window_, &paint_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC Get() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_ = nullptr;
};
