#include "platform/win32/Win32Ui.h"

void Win32Messages::ShowError(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  MessageBoxW(owner_, text.c_str(), L"Erreur", MB_OK | MB_ICONERROR);
}

void Win32Messages::ShowWarning(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  MessageBoxW(owner_, text.c_str(), L"Avertissement", MB_OK | MB_ICONWARNING);
}

void Win32Application::Terminate() { PostQuitMessage(0); }

void Win32Application::Minimize() {
  if (window_) ShowWindow(window_, SW_MINIMIZE);
}

void Win32Application::CloseMainWindow() {
  if (window_) PostMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32WaitCursor::SetWait(bool wait) {
  wait_ = wait;
  // Shown at once: the handler that asked may run long without a pointer move.
  SetCursor(LoadCursorW(nullptr, wait ? IDC_WAIT : IDC_ARROW));
}
