#include "window/HandlerCall.h"

#include "ui/ApplicationTitle.h"

const wchar_t* const kUnexpectedFailureText = L"Une erreur inattendue s'est produite.";

void ShowFailure(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}
