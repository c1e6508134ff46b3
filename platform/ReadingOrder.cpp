#include "platform/ReadingOrder.h"

#include <cstddef>

namespace {

// Languages whose usual script runs right to left: ISO 639 codes, with the
// former Hebrew and Yiddish ones (iw, ji) that older systems still report.
constexpr std::string_view kRightToLeftLanguages[] = {
    "ar",  "arc", "azb", "bal", "bqi", "ckb", "dv",  "fa", "glk", "he", "iw", "ji",  "khw", "ks",
    "lrc", "luz", "mzn", "nqo", "pnb", "prs", "ps",  "sd", "sdh", "syr", "ug", "ur", "yi",
};

// Scripts written right to left (ISO 15924, as tags spell them).
constexpr std::string_view kRightToLeftScripts[] = {
    "adlm", "arab", "hebr", "mand", "nkoo", "rohg", "samr", "syrc", "thaa", "yezi",
};

bool IsSeparator(wchar_t c) { return c == L'-' || c == L'_'; }

// The subtag in lower case, when it is made of ASCII letters only.
bool LowerLetters(std::wstring_view subtag, char* out, std::size_t room) {
  if (subtag.empty() || subtag.size() > room) return false;
  for (std::size_t i = 0; i < subtag.size(); ++i) {
    const wchar_t c = subtag[i] | 0x20;
    if (c < L'a' || c > L'z') return false;
    out[i] = static_cast<char>(c);
  }
  return true;
}

template <std::size_t N>
bool Listed(const std::string_view (&list)[N], std::wstring_view subtag) {
  char lower[8];
  if (!LowerLetters(subtag, lower, sizeof lower)) return false;
  const std::string_view name(lower, subtag.size());
  for (std::string_view entry : list)
    if (entry == name) return true;
  return false;
}

}  // namespace

bool IsRightToLeft(std::wstring_view tag) {
  std::size_t end = 0;
  while (end < tag.size() && !IsSeparator(tag[end])) ++end;
  const std::wstring_view language = tag.substr(0, end);
  // The script comes after the language (and an extended language); a
  // one-letter subtag starts extensions, where no script stands.
  while (end < tag.size()) {
    const std::size_t start = end + 1;
    end = start;
    while (end < tag.size() && !IsSeparator(tag[end])) ++end;
    const std::wstring_view subtag = tag.substr(start, end - start);
    char letters[4];
    if (subtag.size() == 1) break;
    if (subtag.size() == 4 && LowerLetters(subtag, letters, sizeof letters)) return Listed(kRightToLeftScripts, subtag);
  }
  return Listed(kRightToLeftLanguages, language);
}
