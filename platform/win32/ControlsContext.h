// Version 6 of comctl32 (Windows' controls with their visual styles) for the
// calls that make controls: the tips and the message boxes. It is selected by
// a manifest resource of its own, not by the process's manifest: resolving
// that dependency as the process starts cost the first frame some 8 ms under
// Wine, and the first frame makes no control. The context is made at the
// first call that needs it.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

struct ActivationContextKind {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Handle context) { return context != INVALID_HANDLE_VALUE && context != nullptr; }
  static void Free(Handle context) { ::ReleaseActCtx(context); }
};

class ControlsContext {
public:
  // The manifest is resource `manifestId` (RT_MANIFEST) of `module`.
  ControlsContext(HINSTANCE module, int manifestId) : module_(module), manifestId_(manifestId) {}

  // The context active for its scope; without one (it could not be made)
  // the calls get the system's first version of the controls.
  class Scope {
  public:
    explicit Scope(HANDLE context) : active_(context && ::ActivateActCtx(context, &cookie_) != FALSE) {}
    ~Scope() {
      if (active_) ::DeactivateActCtx(0, cookie_);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    ULONG_PTR cookie_ = 0;
    bool active_;
  };

  [[nodiscard]] Scope Activate();

private:
  HINSTANCE module_;
  int manifestId_;
  bool tried_ = false;
  Owned<ActivationContextKind> context_;
};
