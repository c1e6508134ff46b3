#include "check/PathMap.h"

#include <utility>

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

wchar_t UpperLetter(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 0x20) : c; }

bool HasDriveLetter(const std::wstring& path) {
  return path.size() >= 2 && path[1] == L':' && UpperLetter(path[0]) >= L'A' && UpperLetter(path[0]) <= L'Z';
}

std::wstring WindowsSeparators(std::wstring path) {
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// The rest of a medium's path under `folder`, a folder of the checker's
// system: with the separators of that system, which its folder ends in, so
// that a Linux path does not mix "/" and "\".
std::wstring Under(const std::wstring& folder, std::wstring rest) {
  if (!folder.empty() && folder.back() == L'/')
    for (wchar_t& c : rest)
      if (c == L'\\') c = L'/';
  return folder + rest;
}

}  // namespace

bool IsAbsolutePath(const std::wstring& path) { return HasDriveLetter(path) || (!path.empty() && IsSeparator(path[0])); }

PathMap::PathMap(std::vector<DriveRoot> roots, bool drivePaths, std::wstring menuFolder)
    : roots_(std::move(roots)),
      drivePaths_(drivePaths),
      menuFolder_(std::move(menuFolder)),
      // Without a root that holds it, the launcher folder of a Linux menu is
      // named in the medium's own form, as the launcher joins paths to it.
      launcherFolder_(WindowsSeparators(menuFolder_)) {
  for (const DriveRoot& root : roots_) {
    if (menuFolder_.rfind(root.folder, 0) != 0) continue;
    launcherFolder_ = std::wstring(1, root.letter) + L":\\" + WindowsSeparators(menuFolder_.substr(root.folder.size()));
    break;
  }
}

const DriveRoot* PathMap::RootFor(wchar_t letter) const {
  for (const DriveRoot& root : roots_)
    if (root.letter == UpperLetter(letter)) return &root;
  return nullptr;
}

Place PathMap::Locate(const std::wstring& path) const {
  if (!launcherFolder_.empty() && path.rfind(launcherFolder_, 0) == 0)
    return {Under(menuFolder_, path.substr(launcherFolder_.size())), {}};
  if (HasDriveLetter(path)) {
    const std::wstring drive = path.substr(0, 2);
    if (path.size() < 3 || !IsSeparator(path[2]))
      return {std::nullopt, L"it is relative to the current folder of drive " + drive + L", which depends on the machine"};
    if (const DriveRoot* root = RootFor(path[0])) return {Under(root->folder, path.substr(3)), {}};
    if (drivePaths_) return {path, {}};
    return {std::nullopt, L"drive " + drive + L" is not mapped here (give --root " + drive.substr(0, 1) + L"=FOLDER)"};
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    if (drivePaths_) return {path, {}};
    return {std::nullopt, L"a network path cannot be reached from here"};
  }
  if (!path.empty() && IsSeparator(path[0]))
    return {std::nullopt, L"it starts at the root of whatever drive the launcher is started from"};
  // Relative: the launcher's current folder. With no launcher folder of its
  // own the checker was started in the menu folder, which is that folder.
  if (launcherFolder_.empty()) return {path, {}};
  return {std::nullopt, {}};
}
