// How the checker's sentences quote what a menu says, and list things.
#pragma once

#include <string>
#include <vector>

inline std::wstring Quoted(const std::wstring& s) { return L"\"" + s + L"\""; }

// "a", "a and b", "a, b and c".
inline std::wstring Listed(const std::vector<std::wstring>& items) {
  std::wstring out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i == 0 ? L"" : i + 1 == items.size() ? L" and " : L", ") + items[i];
  return out;
}
