#include "window/HandlerCall.h"

#include "ui/uMain.h"

void ShowFailure(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}
