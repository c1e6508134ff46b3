#include "platform/Failure.h"

const wchar_t* const kUnexpectedFailureText = L"Une erreur inattendue s'est produite.";

std::wstring FailureText(const std::wstring& message) {
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}
