// Reading the hand-off script back the way cmd reads it, for the fuzz
// targets that check what a script hands over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FuzzInput.h"

// What cmd makes of one batch line before it runs the command: "%%" becomes
// "%" (a lone "%" would expand a variable or an argument); then outside
// double quotes "^" takes the next character as it is, and "&", "|", "<",
// ">" would end or redirect the command. Nothing when the line would not
// come through whole.
inline std::optional<std::wstring> AsCmdReadsIt(const std::wstring& line) {
  std::wstring expanded;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != L'%') {
      expanded += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == L'%') {
      expanded += L'%';
      ++i;
    } else {
      return std::nullopt;
    }
  }
  std::wstring out;
  bool quoted = false;
  for (std::size_t i = 0; i < expanded.size(); ++i) {
    const wchar_t c = expanded[i];
    if (c == L'"') {
      quoted = !quoted;
    } else if (!quoted && c == L'^') {
      if (i + 1 == expanded.size()) return std::nullopt;  // would join the next line
      out += expanded[++i];
      continue;
    } else if (!quoted && (c == L'&' || c == L'|' || c == L'<' || c == L'>')) {
      return std::nullopt;
    }
    out += c;
  }
  return out;
}

// The lines of a script, each of which must end in CR LF.
inline std::vector<std::wstring> CrLfLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find(L"\r\n", start);
    FUZZ_CHECK(end != std::wstring::npos);  // the last line ends in CR LF too
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
