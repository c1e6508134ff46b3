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
      L"Erase \"" + EscapePercent(scriptPath) + L"\"",
      L"exit",
  };
  std::wstring text;
  for (const auto& line : lines) text += line + L"\r\n";
  return text;
}
