#pragma once

#include <string>

#include "platform/Text.h"

// A web address goes to the shell untested: "HTTP://" or "HTTPS://"
// anywhere in the command, in any letter case.
inline bool IsWebAddress(const std::wstring& command) {
  const std::wstring upper = text::UpperAZ(command);
  return upper.find(L"HTTP://") != std::wstring::npos || upper.find(L"HTTPS://") != std::wstring::npos;
}
