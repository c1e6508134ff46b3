#include "window/HandlerCall.h"

#include "ui/ApplicationTitle.h"

void ShowFailure(HWND owner, ControlsContext& controls, const std::wstring& text) {
  const ControlsContext::Scope styled = controls.Activate();
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}
