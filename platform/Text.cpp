#include "platform/Text.h"

namespace text {

namespace {
wchar_t UpperAZChar(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }
}

std::wstring UpperAZ(std::wstring_view s) {
  std::wstring out(s);
  for (auto& c : out) c = UpperAZChar(c);
  return out;
}

std::wstring Trim(std::wstring_view s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && static_cast<unsigned>(s[first]) <= 32u) ++first;
  while (last > first && static_cast<unsigned>(s[last - 1]) <= 32u) --last;
  return std::wstring(s.substr(first, last - first));
}

wchar_t FoldCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
  return c;
}

bool SameTextAZ(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAZChar(a[i]) != UpperAZChar(b[i])) return false;
  return true;
}

std::wstring Cut(std::wstring_view s, std::size_t n) { return std::wstring(s.substr(0, n)); }

namespace {

// `value` in decimal, written to end at `end`; gives where it starts. By
// hand: std::to_wstring goes through swprintf, which brings a whole printf
// (30 KB) into the program.
wchar_t* DecimalBefore(long long value, wchar_t* end) {
  wchar_t* at = end;
  // Worked on the negative side: the most negative value has no positive twin.
  long long rest = value < 0 ? value : -value;
  do {
    *--at = static_cast<wchar_t>(L'0' - rest % 10);
    rest /= 10;
  } while (rest);
  if (value < 0) *--at = L'-';
  return at;
}

}  // namespace

std::wstring Decimal(long long value) {
  wchar_t digits[24];
  return std::wstring(DecimalBefore(value, digits + 24), digits + 24);
}

TextPart::TextPart(int number) {
  const wchar_t* at = DecimalBefore(number, digits_ + 12);
  text_ = std::wstring_view(at, static_cast<std::size_t>(digits_ + 12 - at));
}

TextPart::TextPart(std::uint32_t number) {
  const wchar_t* at = DecimalBefore(number, digits_ + 12);
  text_ = std::wstring_view(at, static_cast<std::size_t>(digits_ + 12 - at));
}

std::wstring Fill(std::string_view pattern, std::initializer_list<TextPart> parts) {
  std::wstring out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t part = i + 1 < pattern.size() ? static_cast<std::size_t>(pattern[i + 1] - '1') : parts.size();
    if (pattern[i] == L'%' && part < parts.size()) {
      out += parts.begin()[part].View();
      ++i;
    } else {
      out += static_cast<wchar_t>(static_cast<unsigned char>(pattern[i]));
    }
  }
  return out;
}

} // namespace text
