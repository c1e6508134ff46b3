// Reading profile (INI) files ourselves, for the encodings the system's
// profile reader does not know (UTF-8), and for the checker on Linux.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ProfileEncoding {
  Utf16Bom,  // UTF-16 LE (or BE) with a byte-order mark
  Utf8Bom,   // UTF-8 with a byte-order mark
  Utf8,      // valid UTF-8 holding at least one byte above 127
  Ansi,      // anything else: the ANSI code page, as always
};

ProfileEncoding DetectProfileEncoding(std::string_view bytes);

// The text of a profile file: UTF-16 and UTF-8 decoded, ANSI decoded as
// Windows-1252 (what the ANSI code page is on Western European systems).
std::wstring DecodeProfileBytes(std::string_view bytes, ProfileEncoding encoding);

// A parsed profile with the profile reader's rules: section and key names
// match without regard to case, the first of duplicate sections and keys
// wins, blanks around names and values are dropped, one matching pair of
// double or single quotes around a value is removed, values are cut at 2047
// characters.
class ProfileText {
public:
  static ProfileText Parse(std::wstring_view text);

  std::optional<std::wstring> Value(std::wstring_view section, std::wstring_view key) const;
  // Section names in file order, each once (first spelling).
  std::vector<std::wstring> Sections() const;

private:
  struct Entry {
    std::wstring key, value;
  };
  struct Section {
    std::wstring name;
    std::vector<Entry> entries;
  };
  std::vector<Section> sections_;
};
