// Where the checker finds the paths a menu's launcher will use. The launcher
// sees Windows paths (its folder, drive letters, network shares); the
// checker may run elsewhere, with the medium in a folder: `--root D=FOLDER`
// says that drive D: of the machine that runs the menu is FOLDER here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DriveRoot {
  wchar_t letter = L'D';  // upper case
  std::wstring folder;    // as the checker's system names it, ending in a separator
};

// How a path stands for the checker: where to look for it, or why it cannot.
struct Place {
  std::optional<std::wstring> here;  // the path in the checker's system
  std::wstring whyNot;               // when there is no `here`
};

class PathMap {
public:
  // `menuFolder` is the launcher folder as the checker was given it (ending
  // in a separator, or empty for the current directory). `drivePaths`: the
  // checker's system reaches drive and network paths itself (Windows).
  PathMap(std::vector<DriveRoot> roots, bool drivePaths, std::wstring menuFolder);

  // The launcher folder as the launcher will see it: "D:\menu\" when the
  // menu folder lies under the root given for D:, else the folder as given.
  const std::wstring& LauncherFolder() const { return launcherFolder_; }
  const std::wstring& MenuFolder() const { return menuFolder_; }

  // `path` as the launcher names it. A relative path is relative to the
  // folder the launcher is started from, which the checker does not know:
  // it has no place, and no reason either (it is taken as absent).
  Place Locate(const std::wstring& path) const;

private:
  const DriveRoot* RootFor(wchar_t letter) const;

  std::vector<DriveRoot> roots_;
  bool drivePaths_;
  std::wstring menuFolder_;
  std::wstring launcherFolder_;
};

// A path the launcher does not join to any folder of its own: a drive, a
// network or a rooted path.
bool IsAbsolutePath(const std::wstring& path);
