#include "platform/Failure.h"


std::wstring FailureText(const std::wstring& message) {
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}
