#include "platform/ProfileDecoder.h"

#include <cstdint>

#include "platform/Text.h"

namespace {

constexpr std::size_t kValueLength = 2047;  // what a 2048-character buffer holds
constexpr char32_t kReplacement = 0xFFFD;

unsigned char Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

bool StartsWith(std::string_view s, std::initializer_list<unsigned char> prefix) {
  if (s.size() < prefix.size()) return false;
  std::size_t i = 0;
  for (unsigned char b : prefix)
    if (Byte(s, i++) != b) return false;
  return true;
}

// One code point of well-formed UTF-8 at `at`, moving `at` past it; on a
// malformed sequence nothing, and `at` moves past its first byte only.
std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& at) {
  const unsigned char lead = Byte(s, at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length;
  char32_t cp;
  char32_t least;  // smaller values are overlong forms
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return std::nullopt;
  }
  if (at + length > s.size()) {
    ++at;
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char b = Byte(s, at + i);
    if ((b & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return std::nullopt;
  }
  at += length;
  return cp;
}

void Append(std::wstring& out, char32_t cp) {
  if constexpr (sizeof(wchar_t) == 2) {
    if (cp > 0xFFFF) {
      cp -= 0x10000;
      out += static_cast<wchar_t>(0xD800 + (cp >> 10));
      out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
      return;
    }
  }
  out += static_cast<wchar_t>(cp);
}

std::wstring DecodeUtf8(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t at = 0; at < s.size();) Append(out, NextUtf8(s, at).value_or(kReplacement));
  return out;
}

std::wstring DecodeUtf16(std::string_view s, bool bigEndian) {
  std::wstring out;
  out.reserve(s.size() / 2);
  const auto unit = [&](std::size_t i) -> char32_t {
    const unsigned first = Byte(s, i), second = Byte(s, i + 1);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
  };
  // An odd last byte is half a character: dropped.
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
    const char32_t u = unit(i);
    if constexpr (sizeof(wchar_t) == 2) {
      out += static_cast<wchar_t>(u);  // unpaired surrogates pass as they are, as the system keeps them
    } else if (u >= 0xD800 && u <= 0xDBFF && i + 3 < s.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) <= 0xDFFF) {
      out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
      i += 2;
    } else {
      out += static_cast<wchar_t>(u >= 0xD800 && u <= 0xDFFF ? kReplacement : u);
    }
  }
  return out;
}

// Windows-1252 for 0x80..0x9F; the five bytes it leaves undefined map to the
// control characters of the same code, as the system's conversion does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::wstring DecodeCp1252(std::string_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char b = Byte(s, i);
    out += static_cast<wchar_t>(b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b);
  }
  return out;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view TrimBlanks(std::wstring_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Names compare by their folded form: sections and keys are found through
// maps of it, so a file of many sections parses in linear time.
std::wstring FoldedName(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = text::FoldCase(c);
  return folded;
}

// The system reader keeps a line whole but hands out names and values as
// the text before their first NUL. A value has its blanks dropped around all
// of it first, then stops at the NUL (so "a \0b" reads "a "), and a pair of
// quotes counts around what is left; a name is the text before the NUL,
// trimmed, so that it can be asked for.
std::wstring_view BeforeNul(std::wstring_view s) { return s.substr(0, s.find(L'\0')); }

// One matching pair of quotes around the whole value is removed; a lone
// quote or unmatched ones stay.
std::wstring_view StripQuotes(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

ProfileEncoding DetectProfileEncoding(std::string_view bytes) {
  if (StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF})) return ProfileEncoding::Utf16Bom;
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return ProfileEncoding::Utf8Bom;
  bool high = false;
  for (std::size_t at = 0; at < bytes.size();) {
    high = high || Byte(bytes, at) > 0x7F;
    if (!NextUtf8(bytes, at)) return ProfileEncoding::Ansi;
  }
  return high ? ProfileEncoding::Utf8 : ProfileEncoding::Ansi;
}

std::wstring DecodeProfileBytes(std::string_view bytes, ProfileEncoding encoding) {
  switch (encoding) {
    case ProfileEncoding::Utf16Bom: {
      const bool bigEndian = StartsWith(bytes, {0xFE, 0xFF});
      if (bigEndian || StartsWith(bytes, {0xFF, 0xFE})) bytes.remove_prefix(2);
      return DecodeUtf16(bytes, bigEndian);
    }
    case ProfileEncoding::Utf8Bom:
    case ProfileEncoding::Utf8:
      if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) bytes.remove_prefix(3);
      return DecodeUtf8(bytes);
    case ProfileEncoding::Ansi:
      break;
  }
  return DecodeCp1252(bytes);
}

ProfileText ProfileText::Parse(std::wstring_view text) {
  ProfileText profile;
  // Where the keys of the current section go; none before the first section,
  // and none for a repeated section: the system reader (Windows, and Wine
  // alike) looks into the first section of a name only.
  Section* current = nullptr;
  std::size_t start = 0;
  for (int number = 1; start <= text.size(); ++number) {
    std::size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring_view::npos) end = text.size();
    const std::wstring_view line = TrimBlanks(text.substr(start, end - start));
    // CR LF ends one line; the reader sees an empty line between them, which it skips.
    start = end + (end + 1 < text.size() && text[end] == L'\r' && text[end + 1] == L'\n' ? 2 : 1);

    if (line.empty() || line.front() == L';') continue;
    if (const std::size_t close = line.rfind(L']'); line.front() == L'[' && close != std::wstring_view::npos) {
      const std::wstring_view name = TrimBlanks(BeforeNul(line.substr(1, close - 1)));
      const auto [where, added] = profile.index_.emplace(FoldedName(name), profile.sections_.size());
      if (added) {
        profile.sections_.push_back(Section{std::wstring(name), number, {}});
        current = &profile.sections_.back();
      } else {
        const Section& first = profile.sections_[where->second];
        profile.duplicates_.push_back(Duplicate{first.name, {}, first.line, number});
        current = nullptr;
      }
      continue;
    }
    const std::size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos || !current) continue;
    const std::wstring_view key = TrimBlanks(BeforeNul(line.substr(0, equals)));
    const std::wstring_view written = BeforeNul(TrimBlanks(line.substr(equals + 1)));
    const std::wstring_view value = StripQuotes(written);
    // The first of duplicate keys counts.
    const wchar_t quote = value.size() != written.size() ? written.front() : L'\0';
    const auto [where, added] =
        current->values.emplace(FoldedName(key), StoredValue{std::wstring(value.substr(0, kValueLength)), number, quote});
    if (!added) profile.duplicates_.push_back(Duplicate{current->name, std::wstring(key), where->second.line, number});
  }
  return profile;
}

const ProfileText::StoredValue* ProfileText::Find(std::wstring_view section, std::wstring_view key) const {
  // The requested names are trimmed too, as the system reader does.
  const auto found = index_.find(FoldedName(TrimBlanks(section)));
  if (found == index_.end()) return nullptr;
  const Section& entries = sections_[found->second];
  const auto value = entries.values.find(FoldedName(TrimBlanks(key)));
  return value == entries.values.end() ? nullptr : &value->second;
}

std::optional<std::wstring> ProfileText::Value(std::wstring_view section, std::wstring_view key) const {
  if (const StoredValue* stored = Find(section, key)) return stored->text;
  return std::nullopt;
}

bool ProfileText::DroppedDoubleQuotes(std::wstring_view section, std::wstring_view key) const {
  const StoredValue* stored = Find(section, key);
  return stored && stored->quote == L'"';
}

std::vector<std::wstring> ProfileText::Sections() const {
  std::vector<std::wstring> names;
  names.reserve(sections_.size());
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::wstring ProfileText::Folded(std::wstring_view name) { return FoldedName(TrimBlanks(name)); }

bool ProfileText::AnyKey(bool (*test)(std::wstring_view folded)) const {
  for (const Section& section : sections_)
    for (const auto& value : section.values)
      if (test(value.first)) return true;
  return false;
}
