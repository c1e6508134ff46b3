// The text of the hand-off script: nine lines that start the target if it is
// still there, then erase the script.
#pragma once

#include <string>
#include <string_view>

// cmd expands "%" everywhere in a batch line, inside double quotes too.
std::wstring EscapePercent(std::wstring_view s);

// Writes `parameters` so that cmd hands the program exactly that text: "%"
// doubled everywhere; outside double-quoted stretches, "^", "&", "|", "<" and
// ">" each preceded by "^".
std::wstring EscapeParameters(std::wstring_view parameters);

// The nine lines, each ending in CR LF. `target`, `parameters` and
// `scriptPath` are given as they will be written (already in a form the
// console code page can hold); escaping happens here.
std::wstring ScriptText(std::wstring_view target, std::wstring_view parameters, std::wstring_view scriptPath);

// Line 8: the script erases itself by this path.
std::wstring EraseLine(std::wstring_view scriptPath);

// Whether `bytes` (a file's content) is one of the launcher's own scripts
// for the path `eraseLine` names: the nine lines of ScriptText, line 8
// equal to `eraseLine` without regard to the case of a..z. Such a file,
// left over from an earlier launch, may be deleted and written anew; any
// other file of the script's name is left alone.
bool IsOwnScript(std::string_view bytes, std::string_view eraseLine);
