#include "platform/Color.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanks(std::wstring_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal 0..255 of at most three digits.
std::optional<std::uint8_t> Component(std::wstring_view s) {
  s = TrimBlanks(s);
  if (s.empty() || s.size() > 3) return std::nullopt;
  unsigned value = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - L'0');
  }
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

std::optional<Color> ReadHex(std::wstring_view s) {
  if (s.size() != 7) return std::nullopt;
  std::uint8_t parts[3];
  for (int i = 0; i < 3; ++i) {
    const int high = HexDigit(s[1 + 2 * i]), low = HexDigit(s[2 + 2 * i]);
    if (high < 0 || low < 0) return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color{parts[0], parts[1], parts[2]};
}

}  // namespace

std::optional<Color> ReadColor(std::wstring_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == L'#') return ReadHex(text);
  const std::size_t first = text.find(L',');
  const std::size_t second = first == std::wstring_view::npos ? first : text.find(L',', first + 1);
  if (second == std::wstring_view::npos || text.find(L',', second + 1) != std::wstring_view::npos) return std::nullopt;
  const auto r = Component(text.substr(0, first));
  const auto g = Component(text.substr(first + 1, second - first - 1));
  const auto b = Component(text.substr(second + 1));
  if (!r || !g || !b) return std::nullopt;
  return Color{*r, *g, *b};
}
