#include "check/AutorunFile.h"

#include <algorithm>

std::string AutorunFileBytes(const std::wstring& label) {
  const std::wstring text = L"[autorun]\r\nopen=launcher.exe\r\nicon=launcher.exe\r\nlabel=" + label + L"\r\n";
  std::string bytes;
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 128; })) {
    for (wchar_t c : text) bytes += static_cast<char>(c);
    return bytes;
  }
  bytes = "\xff\xfe";
  auto unit = [&bytes](std::uint32_t u) {
    bytes += static_cast<char>(u & 0xff);
    bytes += static_cast<char>(u >> 8);
  };
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if ((code >> 16) != 0) {  // a pair, where wchar_t holds whole code points
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
  }
  return bytes;
}
