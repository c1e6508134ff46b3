// Reading profile (INI) files ourselves, for the encodings the system's
// profile reader does not know (UTF-8), and for the checker on Linux.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <map>
#include <vector>

struct RunLanguage;

enum class ProfileEncoding {
  Utf16Bom,  // UTF-16 LE (or BE) with a byte-order mark
  Utf8Bom,   // UTF-8 with a byte-order mark
  Utf8,      // valid UTF-8 holding at least one byte above 127
  Ansi,      // anything else: the ANSI code page
};

// Valid UTF-8 is strict: no overlong forms, no surrogates, nothing above
// U+10FFFF. A pure ASCII file is Ansi (both read it the same).
ProfileEncoding DetectProfileEncoding(std::string_view bytes);

// The text of a profile file: UTF-16 and UTF-8 decoded (a byte-order mark
// dropped, a malformed sequence read as U+FFFD), ANSI decoded as
// Windows-1252 (what the ANSI code page is on Western European systems).
// Characters above U+FFFF become surrogate pairs where wchar_t is 16 bits.
std::wstring DecodeProfileBytes(std::string_view bytes, ProfileEncoding encoding);

// A parsed profile with the profile reader's rules: lines end at CR or LF;
// "[name]" starts a section (the name runs to the last "]"); "key=value"
// lines, other lines and ";" comment lines are ignored, keys before the
// first section too; a ";" after a value is part of it. Section and key
// names match without regard to case (a..z and the Latin-1 letters), the
// first of duplicate sections and keys wins (a key only in a later section
// of the same name is not seen), blanks and tabs around names and values are
// dropped, a name or a value ends at its first NUL (after that dropping),
// one matching pair of double or single quotes around a value is removed,
// values are cut at 2047 characters.
class ProfileText {
public:
  static ProfileText Parse(std::wstring_view text);

  std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
  // True when the value stood in a pair of double quotes, which Value drops.
  bool DroppedDoubleQuotes(std::wstring_view section, std::wstring_view key) const;
  // The quote of the pair around the value that Value drops ('"' or '\''),
  // or 0. In the header: only launcher-check asks, and launcher.exe keeps
  // every function of a file it links.
  wchar_t DroppedQuote(std::wstring_view section, std::wstring_view key) const {
    const StoredValue* stored = Find(section, key);
    return stored ? stored->quote : L'\0';
  }
  // For launcher-check, in a file of their own (ProfileInLanguage.cpp),
  // which launcher.exe does not link. The profile as a run in `language`
  // reads it: each text key of each section holds the value of the variant
  // read (RunLanguage.h).
  ProfileText ShownIn(const RunLanguage& language) const;

  // Section names in file order, each once (first spelling).
  std::vector<std::wstring> Sections() const;
  // Whether any key of any section has a name (upper-cased as names are
  // compared: a..z and the Latin-1 letters) that passes `test`.
  bool AnyKey(bool (*test)(std::wstring_view folded)) const;
  // A section's key names, upper-cased so, in their folded order.
  std::vector<std::wstring> FoldedKeys(std::wstring_view section) const;

  // A section or a key that is never read, because an earlier one of the same
  // name counts; lines from 1 (CR LF, CR and LF each end one line).
  struct Duplicate {
    std::wstring section;  // as written at its first place
    std::wstring key;      // empty for a repeated section (whose keys all go unread)
    int firstLine = 0;
    int line = 0;
  };
  const std::vector<Duplicate>& Duplicates() const { return duplicates_; }

private:
  struct StoredValue {
    std::wstring text;
    int line = 0;
    wchar_t quote = L'\0';  // the quote of the pair around it, which is dropped; 0 for none
  };
  struct Section {
    std::wstring name;
    int line = 0;
    std::map<std::wstring, StoredValue> values;  // by folded key
  };
  const StoredValue* Find(std::wstring_view section, std::wstring_view key) const;
  // A name in the form the maps hold it: trimmed, letters folded.
  static std::wstring Folded(std::wstring_view name);
  std::vector<Section> sections_;                        // in file order
  // Trees, not hash tables: the same lookups in less of launcher.exe (the
  // hash tables' rehash policy and its table of primes).
  std::map<std::wstring, std::size_t> index_;  // folded name → section
  std::vector<Duplicate> duplicates_;                    // in file order
};
