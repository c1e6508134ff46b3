#include "check/DriveLetterCheck.h"

#include <vector>

#include "check/Quoted.h"
#include "launch/MissingFileText.h"
#include "platform/Text.h"

namespace {

wchar_t Upper(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c; }

// The letter of a path that starts "X:\", or 0.
wchar_t DriveOf(const std::wstring& path) {
  if (path.size() < 3 || path[1] != L':' || (path[2] != L'\\' && path[2] != L'/')) return 0;
  const wchar_t letter = Upper(path[0]);
  return letter >= L'A' && letter <= L'Z' ? letter : 0;
}

std::vector<std::wstring> Names(const std::wstring& path) {
  std::vector<std::wstring> names;
  std::wstring name;
  for (const wchar_t c : path + L"\\") {
    if (c != L'\\' && c != L'/') {
      name += c;
    } else if (!name.empty() && name != L".") {
      names.push_back(name);
      name.clear();
    } else {
      name.clear();
    }
  }
  return names;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (text::FoldCase(a[i]) != text::FoldCase(b[i])) return false;
  return true;
}

bool IsSwitch(wchar_t c) { return c == L'/' || c == L'-'; }

// The command written relative to the launcher folder. An unquoted target
// that still holds switches (the launcher splits at the last blank only)
// gives them back to the parameters; a path or parameters with a blank are
// quoted, and a quoted path alone gets the second pair the profile reader
// takes away.
std::wstring Rewritten(const CommandReport& r, const std::wstring& launcherFolder) {
  std::wstring path = r.target, parameters = r.parameters;
  if (!r.quoted)
    for (std::size_t blank = path.find(L' '); blank != std::wstring::npos; blank = path.find(L' ', blank + 1))
      if (blank + 1 < path.size() && IsSwitch(path[blank + 1])) {
        parameters = text::Trim(path.substr(blank + 1)) + (parameters.empty() ? L"" : L" " + parameters);
        path = text::Trim(path.substr(0, blank));
        break;
      }
  const std::wstring relative = RelativeTo(launcherFolder, path);
  const std::wstring tail = parameters.empty() ? L"" : L" " + parameters;
  if (relative.find(L' ') == std::wstring::npos && parameters.find(L' ') == std::wstring::npos) return relative + tail;
  const std::wstring quoted = Quoted(relative) + tail;
  return parameters.empty() ? Quoted(quoted) : quoted;
}

}  // namespace

std::wstring RelativeTo(const std::wstring& folder, const std::wstring& path) {
  const std::vector<std::wstring> from = Names(folder), to = Names(path);
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && SameName(from[common], to[common])) ++common;
  std::wstring relative;
  for (std::size_t i = common; i < from.size(); ++i) relative += L"..\\";
  for (std::size_t i = common; i < to.size(); ++i) relative += to[i] + (i + 1 < to.size() ? L"\\" : L"");
  return relative;
}

void JudgeDriveLetter(const CommandReport& r, const std::wstring& key, const PathMap& paths, wchar_t systemDrive,
                      const OwnWords& words, EntryReport& entry) {
  const std::wstring& folder = paths.LauncherFolder();
  const wchar_t medium = DriveOf(folder);
  if (r.web || medium == 0 || medium == Upper(systemDrive) || DriveOf(r.target) != medium) return;
  // What a click shows when the medium gets the next letter.
  const wchar_t other = medium == L'Z' ? L'D' : static_cast<wchar_t>(medium + 1);
  const std::wstring elsewhere = std::wstring(1, other) + folder.substr(1);
  entry.warnings.push_back(
      {"drive-letter", key + L": " + Quoted(r.target) + L" names drive " + std::wstring(1, medium) +
                           L":, the medium's own, so it works only while the medium gets that letter: from " +
                           std::wstring(1, other) + L": a click shows " +
                           Quoted(MissingFileText(elsewhere, r.checked, words)) + L" (or starts what another " +
                           std::wstring(1, medium) + L": holds); write it relative to the launcher folder: " + key +
                           L"=" + Rewritten(r, folder)});
}
