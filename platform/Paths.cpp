#include "platform/Paths.h"

#include "platform/Text.h"

namespace paths {

namespace {
// Position of the last character of `set` in `s`, or npos.
std::size_t LastOf(std::wstring_view s, std::wstring_view set) { return s.find_last_of(set); }
}  // namespace

std::wstring FolderPart(std::wstring_view path) {
  const std::size_t i = LastOf(path, L"\\:");
  return i == std::wstring_view::npos ? std::wstring() : std::wstring(path.substr(0, i + 1));
}

std::wstring NamePart(std::wstring_view path) {
  const std::size_t i = LastOf(path, L"\\:");
  return std::wstring(i == std::wstring_view::npos ? path : path.substr(i + 1));
}

std::wstring DrivePart(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(0, 2));
  if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
    // \\server\share: up to the backslash after the share name.
    const std::size_t server = path.find(L'\\', 2);
    if (server == std::wstring_view::npos) return std::wstring(path);
    const std::size_t share = path.find(L'\\', server + 1);
    return std::wstring(path.substr(0, share));
  }
  return {};
}

std::wstring Extension(std::wstring_view path) {
  const std::size_t i = LastOf(path, L".\\:");
  if (i == std::wstring_view::npos || path[i] != L'.') return {};
  return std::wstring(path.substr(i));
}

std::wstring ChangeExtension(std::wstring_view name, std::wstring_view ext) {
  const std::size_t i = LastOf(name, L".\\:");
  if (i == std::wstring_view::npos || name[i] != L'.') return std::wstring(name) + std::wstring(ext);
  return std::wstring(name.substr(0, i)) + std::wstring(ext);
}

std::wstring FileKey(std::wstring_view path) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  // A network path's two leading separators, or a rooted path's one, stay.
  std::size_t lead = 0;
  while (lead < path.size() && lead < 2 && separator(path[lead])) ++lead;
  std::wstring key(lead, L'\\');
  std::size_t at = lead;
  while (at < path.size()) {
    std::size_t end = at;
    while (end < path.size() && !separator(path[end])) ++end;
    const std::wstring_view part = path.substr(at, end - at);
    const std::size_t last = key.find_last_of(L'\\');
    const std::size_t start = last == std::wstring::npos || last < lead ? lead : last + 1;
    const bool canClimb = key.size() > lead && std::wstring_view(key).substr(start) != L"..";
    if (part == L".." && canClimb) {
      key.erase(start > lead ? start - 1 : lead);
    } else if (!part.empty() && part != L".") {
      if (key.size() > lead) key += L'\\';
      for (wchar_t c : part) key += text::FoldCase(c);
    }
    at = end + 1;
  }
  return key;
}

}  // namespace paths
