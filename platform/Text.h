// Small text rules the launcher relies on everywhere: upper-casing that only
// touches a..z, trimming of control characters and blanks, decimal text.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace text {

// Only the letters a..z change; accented letters keep their case, which is
// what the launcher's comparisons ("HTTP://", ".EXE") rely on.
std::wstring UpperAZ(std::wstring_view s);

// Removes leading and trailing characters of code 32 or less.
std::wstring Trim(std::wstring_view s);

// A name's letter for comparisons without regard to case: a..z and the
// Latin-1 letters upper-cased, as Windows compares the names a menu uses
// (file, section and key names), whatever the machine's locale.
wchar_t FoldCase(wchar_t c);

// Compares without regard to the case of a..z.
bool SameTextAZ(std::wstring_view a, std::wstring_view b);

// The first `n` characters of `s` (all of it when shorter).
std::wstring Cut(std::wstring_view s, std::size_t n);

std::wstring Decimal(long long value);

// A text or a number standing in a message; the number's digits are kept
// inside it (so a part is never copied), and a part never owns memory.
class TextPart {
public:
  TextPart(std::wstring_view text) : text_(text) {}
  TextPart(const std::wstring& text) : text_(text) {}
  TextPart(const wchar_t* text) : text_(text) {}
  TextPart(std::uint32_t number);
  TextPart(int number);
  TextPart(const TextPart&) = delete;
  TextPart& operator=(const TextPart&) = delete;
  std::wstring_view View() const { return text_; }

private:
  wchar_t digits_[12];
  std::wstring_view text_;
};

// `pattern`, Latin-1 text (each byte the character of that code), with each
// "%1" to "%9" replaced by that part. Messages are made this way, in one
// out-of-line call each, from narrow patterns: "+" on strings is expanded
// where it is written, wide text takes twice the room, and the program must
// stay small.
std::wstring Fill(std::string_view pattern, std::initializer_list<TextPart> parts);

} // namespace text
