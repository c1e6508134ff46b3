#include "launch/ScriptText.h"

std::wstring EscapePercent(std::wstring_view s) {
  std::wstring out;
  out.reserve(s.size());
  for (wchar_t c : s) {
    if (c == L'%') out += L'%';
    out += c;
  }
  return out;
}

std::wstring EscapeParameters(std::wstring_view parameters) {
  std::wstring out;
  bool quoted = false;
  for (wchar_t c : parameters) {
    if (c == L'"') quoted = !quoted;
    else if (c == L'%') out += L'%';
    else if (!quoted && (c == L'^' || c == L'&' || c == L'|' || c == L'<' || c == L'>')) out += L'^';
    out += c;
  }
  return out;
}

std::wstring ScriptText(std::wstring_view target, std::wstring_view parameters, std::wstring_view scriptPath) {
  const std::wstring quotedTarget = L"\"" + EscapePercent(target) + L"\"";
  // Unquoted parameters: installers that parse their own command line (NSIS
  // wants "/S" followed by a blank or the end) reject a quoted "/S".
  const std::wstring run = parameters.empty() ? quotedTarget : quotedTarget + L" " + EscapeParameters(parameters);
  const std::wstring lines[] = {
      L"If exist " + quotedTarget + L" Goto 1 else goto Fin",
      L"",
      L":1",
      run,
      L"Goto Fin",
      L"",
      L":Fin",
      EraseLine(scriptPath),
      L"exit",
  };
  std::wstring text;
  for (const auto& line : lines) text += line + L"\r\n";
  return text;
}

std::wstring EraseLine(std::wstring_view scriptPath) { return L"Erase \"" + EscapePercent(scriptPath) + L"\""; }

namespace {

bool SameBytesAZ(std::string_view a, std::string_view b) {
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace

bool IsOwnScript(std::string_view bytes, std::string_view eraseLine) {
  // The nine lines in turn: line 1 by its two ends, line 4 by its opening
  // quote, line 8 against the path, the others whole.
  static constexpr std::string_view kLines[9] = {"If exist \"", "", ":1", "\"", "Goto Fin", "", ":Fin", "", "exit"};
  constexpr std::string_view kTest = "\" Goto 1 else goto Fin";
  for (int line = 0; line < 9; ++line) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return false;  // every line ends in CR LF, the last too
    const std::string_view text = bytes.substr(0, end);
    bytes.remove_prefix(end + 2);
    const std::string_view start = text.substr(0, kLines[line].size());
    bool same;
    if (line == 0)
      same = start == kLines[0] && text.size() >= kTest.size() && text.substr(text.size() - kTest.size()) == kTest;
    else if (line == 3)
      same = start == kLines[3];
    else if (line == 7)
      same = SameBytesAZ(text, eraseLine);
    else
      same = text == kLines[line];
    if (!same) return false;
  }
  return bytes.empty();
}
