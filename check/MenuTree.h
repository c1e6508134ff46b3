// The starting menu and every menu its rows open, through Menu keys, each
// file checked once: a menu may open itself or one it is opened from (a loop,
// noted and not followed twice).
#pragma once

#include <string>
#include <vector>

#include "check/FileProbe.h"
#include "check/MenuCheck.h"

// An entry that opens a menu: the file of the menu it stands in, its number.
struct MenuOpener {
  std::wstring file;
  int entry = 0;
};

struct ReachedMenu {
  MenuReport report;
  std::vector<MenuOpener> openedBy;  // every entry, in any menu reached, whose Menu names this file
  int parent = -1;                   // the menu that reached it first (-1 for the starting menu)
};

struct MenuTree {
  std::vector<ReachedMenu> menus;  // the starting menu first, then in the order they are reached

  std::size_t ErrorCount() const;
  std::size_t WarningCount() const;
  // No error in any menu, and with `strict` no warning either.
  bool Passes(bool strict) const { return ErrorCount() == 0 && (!strict || WarningCount() == 0); }
};

// `file` and `folder` as for CheckMenu; every menu reached is named relative
// to that same launcher folder. Only entries with a row open their menu.
MenuTree CheckMenuTree(IFileProbe& probe, const std::wstring& file, const std::wstring& folder,
                       const CheckOptions& options = {});
