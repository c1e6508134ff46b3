// Turning libFuzzer's bytes into the wide text the launcher's rules take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Bytes below 0xF0 become the character of that code (controls, ASCII and
// Latin-1); the last sixteen stand for characters that look like digits,
// signs or blanks to a careless reader, and for characters beyond 16 bits.
inline std::wstring WideFromBytes(const std::uint8_t* data, std::size_t size) {
  static constexpr wchar_t kLookalikes[16] = {
      L'\t',      L'\u00a0', L'\u3000', L'\u2212', L'\uff10', L'\uff19', L'\u0660', L'\u00b2',
      L'\uff04',  L'\uff58', L'\u0130', L'\u017f', L'\ufeff', L'\uffff', L'\U0001d7ce', L'\u2028',
  };
  std::wstring text;
  text.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    text += data[i] < 0xF0 ? static_cast<wchar_t>(data[i]) : kLookalikes[data[i] - 0xF0];
  return text;
}

// Stops the run: libFuzzer reports the abort and saves the input that
// caused it.
[[noreturn]] inline void PropertyBroken(const char* what, int line) {
  std::fprintf(stderr, "property broken at line %d: %s\n", line, what);
  std::abort();
}

#define FUZZ_CHECK(condition)                               \
  do {                                                      \
    if (!(condition)) PropertyBroken(#condition, __LINE__); \
  } while (false)
