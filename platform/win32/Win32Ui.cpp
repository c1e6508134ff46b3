#include "platform/win32/Win32Ui.h"

void Win32Messages::ShowError(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  MessageBoxW(owner_, text.c_str(), words_[Word::ErrorCaption].c_str(), MB_OK | MB_ICONERROR);
}

void Win32Messages::ShowWarning(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  MessageBoxW(owner_, text.c_str(), words_[Word::WarningCaption].c_str(), MB_OK | MB_ICONWARNING);
}

void Win32Messages::ShowFailure(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  MessageBoxW(owner_, text.c_str(), failureCaption_, MB_OK | MB_ICONERROR);
}

namespace {

// The system names a box's buttons in its own language ("Yes", "Ja"); the
// menu's question says "Oui" and "Non" (or the run's language's words)
// wherever it runs. A hook on this thread renames them when the box comes
// up; its handle and the names have to be where the hook procedure, which
// gets no context, can find them.
thread_local HHOOK renameHook = nullptr;
thread_local const OwnWords* buttonWords = nullptr;

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
  const HHOOK hook = renameHook;
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(wParam);
    SetDlgItemTextW(box, IDYES, (*buttonWords)[Word::Yes].c_str());
    SetDlgItemTextW(box, IDNO, (*buttonWords)[Word::No].c_str());
    UnhookWindowsHookEx(hook);
    renameHook = nullptr;
    return 0;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

bool Win32Messages::Ask(const std::wstring& text) {
  const ControlsContext::Scope styled = controls_.Activate();
  buttonWords = &words_;
  renameHook = SetWindowsHookExW(WH_CBT, &RenameButtons, nullptr, GetCurrentThreadId());
  const int answer =
      MessageBoxW(owner_, text.c_str(), words_[Word::QuestionCaption].c_str(), MB_YESNO | MB_ICONQUESTION);
  if (renameHook) {
    UnhookWindowsHookEx(renameHook);
    renameHook = nullptr;
  }
  return answer == IDYES;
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

bool Win32DisplaySettings::HighContrast() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof(contrast);
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

namespace {

Color SystemColor(int index) {
  const COLORREF c = GetSysColor(index);
  return Color{GetRValue(c), GetGValue(c), GetBValue(c)};
}

}  // namespace

SystemColors Win32DisplaySettings::Colors() {
  return SystemColors{SystemColor(COLOR_WINDOW), SystemColor(COLOR_WINDOWTEXT), SystemColor(COLOR_HIGHLIGHT),
                      SystemColor(COLOR_HIGHLIGHTTEXT), SystemColor(COLOR_GRAYTEXT)};
}
