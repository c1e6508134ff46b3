// The integer reader against a model built on the C library's conversions,
// and round trips of every 32-bit value through its decimal and hexadecimal
// spellings.
#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "platform/IntegerReader.h"

namespace {

// The answer worked out another way: only plain ASCII can be an integer;
// the digits are checked by class, counted without leading zeros, and
// converted by strtoul / strtoll.
std::optional<std::int32_t> Model(const std::wstring& text) {
  std::string s;
  for (wchar_t c : text) {
    if (c <= 0 || c > 127) return std::nullopt;
    s += static_cast<char>(c);
  }
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  std::string digits = s.substr(i);
  bool hex = false;
  if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0) {
    hex = true;
    digits.erase(0, 2);
  } else if (!digits.empty() && std::strchr("$xX", digits[0]) != nullptr) {
    hex = true;
    digits.erase(0, 1);
  }
  if (digits.empty()) return std::nullopt;
  const auto isDigit = [hex](char c) {
    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : std::isdigit(static_cast<unsigned char>(c)) != 0;
  };
  if (!std::all_of(digits.begin(), digits.end(), isDigit)) return std::nullopt;
  const std::size_t first = digits.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
  if (hex) {
    if (significant.size() > 8) return std::nullopt;
    std::uint32_t bits = static_cast<std::uint32_t>(std::strtoul(significant.c_str(), nullptr, 16));
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (significant.size() > 10) return std::nullopt;
  long long value = std::strtoll(significant.c_str(), nullptr, 10);
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::wstring Widen(const char* s) { return std::wstring(s, s + std::strlen(s)); }

// Every spelling the reader accepts for `value` reads back as `value`.
void CheckRoundTrips(std::int32_t value, std::size_t blanks) {
  const std::wstring lead(blanks, L' ');
  const std::uint32_t bits = static_cast<std::uint32_t>(value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%" PRId32, value);
  FUZZ_CHECK(ReadInteger(lead + Widen(buffer)) == value);
  std::snprintf(buffer, sizeof buffer, "$%" PRIX32, bits);
  FUZZ_CHECK(ReadInteger(lead + Widen(buffer)) == value);
  std::snprintf(buffer, sizeof buffer, "0x%08" PRIx32, bits);
  FUZZ_CHECK(ReadInteger(lead + Widen(buffer)) == value);
  std::snprintf(buffer, sizeof buffer, "X%" PRIx32, bits);
  FUZZ_CHECK(ReadInteger(lead + Widen(buffer)) == value);
  // A sign in front of a hexadecimal spelling negates the 32-bit pattern.
  std::snprintf(buffer, sizeof buffer, "-$%" PRIX32, bits);
  FUZZ_CHECK(ReadInteger(lead + Widen(buffer)) == static_cast<std::int32_t>(0u - bits));
  // One character after the digits spoils any of them.
  std::snprintf(buffer, sizeof buffer, "%" PRId32 " ", value);
  FUZZ_CHECK(!ReadInteger(lead + Widen(buffer)).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text = WideFromBytes(data, size);
  const std::optional<std::int32_t> read = ReadInteger(text);
  const std::optional<std::int32_t> expected = Model(text);
  if (read != expected) {
    std::fprintf(stderr, "read %s%" PRId32 ", model %s%" PRId32 "\n", read ? "" : "nothing/", read.value_or(0),
                 expected ? "" : "nothing/", expected.value_or(0));
    PropertyBroken("ReadInteger(text) == Model(text)", __LINE__);
  }
  if (size >= 5) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, 4);
    CheckRoundTrips(static_cast<std::int32_t>(bits), data[4] % 4);
  }
  return 0;
}
