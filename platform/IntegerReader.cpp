#include "platform/IntegerReader.h"

namespace {

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Reads the hexadecimal digits that make up the rest of `s`.
std::optional<std::uint32_t> ReadHex(std::wstring_view s) {
  if (s.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (wchar_t c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    if (value > 0x0FFFFFFFu) return std::nullopt;  // a ninth significant digit
    value = (value << 4) | static_cast<std::uint32_t>(d);
  }
  return value;
}

// Reads the decimal digits that make up the rest of `s`; the magnitude may
// reach 2^31 only for a negative number.
std::optional<std::uint32_t> ReadDecimal(std::wstring_view s, bool negative) {
  if (s.empty()) return std::nullopt;
  const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
  std::uint64_t value = 0;
  for (wchar_t c : s) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - L'0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> ReadInteger(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == L' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
    negative = text[i] == L'-';
    ++i;
  }
  std::wstring_view rest = text.substr(i);
  std::optional<std::uint32_t> magnitude;
  if (!rest.empty() && (rest[0] == L'$' || rest[0] == L'x' || rest[0] == L'X'))
    magnitude = ReadHex(rest.substr(1));
  else if (rest.size() >= 2 && rest[0] == L'0' && (rest[1] == L'x' || rest[1] == L'X'))
    magnitude = ReadHex(rest.substr(2));
  else
    magnitude = ReadDecimal(rest, negative);
  if (!magnitude) return std::nullopt;
  // Two's complement wrap: hexadecimal above 7FFFFFFF is negative, and the
  // sign applies to the 32-bit pattern.
  const std::uint32_t bits = negative ? (0u - *magnitude) : *magnitude;
  return static_cast<std::int32_t>(bits);
}
