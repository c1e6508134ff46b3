// The application-level services the logic asks of the window system:
// message boxes, application control and the wait cursor.
#pragma once

#include <windows.h>

#include <string>

#include "platform/Services.h"
#include "platform/win32/ControlsContext.h"

// Modal message boxes owned by the main window, with the controls' version 6.
// `failureCaption` is the caption of a failure's box (the application title).
class Win32Messages final : public IMessages {
public:
  // `words`: the captions and the question's buttons.
  Win32Messages(ControlsContext& controls, const wchar_t* failureCaption, const OwnWords& words)
      : controls_(controls), failureCaption_(failureCaption), words_(words) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  void ShowError(const std::wstring& text) override;
  void ShowWarning(const std::wstring& text) override;
  void ShowFailure(const std::wstring& text) override;
  bool Ask(const std::wstring& text) override;

private:
  ControlsContext& controls_;
  HWND owner_ = nullptr;
  const wchar_t* failureCaption_;
  const OwnWords& words_;
};

class Win32Application final : public IApplication {
public:
  void SetMainWindow(HWND window) { window_ = window; }
  void Terminate() override;
  // The window goes to its task-bar button; a click there restores it.
  void Minimize() override;
  void CloseMainWindow() override;

private:
  HWND window_ = nullptr;
};

// The hourglass for the whole application: the main window asks Waiting()
// whenever Windows wants a cursor for it.
class Win32WaitCursor final : public IWaitCursor {
public:
  void SetWait(bool wait) override;
  bool Waiting() const { return wait_; }

private:
  bool wait_ = false;
};

// High contrast and the system colours, as Windows reports them now.
class Win32DisplaySettings final : public IDisplaySettings {
public:
  bool HighContrast() override;
  SystemColors Colors() override;
};
