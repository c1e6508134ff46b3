#include "launch/AddBackslash.h"

std::wstring AddBackslash(std::wstring_view text) {
  if (text.empty() || text.back() == L'\\') return std::wstring(text);
  return std::wstring(text) + L'\\';
}
