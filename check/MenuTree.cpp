#include "check/MenuTree.h"

#include <map>

#include "platform/Paths.h"

namespace {

// Whether menu `target` is menu `from` or one it was reached from.
bool OnTheWayTo(const std::vector<ReachedMenu>& menus, int from, int target) {
  for (int at = from; at >= 0; at = menus[at].parent)
    if (at == target) return true;
  return false;
}

}  // namespace

std::size_t MenuTree::ErrorCount() const {
  std::size_t n = 0;
  for (const ReachedMenu& m : menus) n += m.report.ErrorCount();
  return n;
}

std::size_t MenuTree::WarningCount() const {
  std::size_t n = 0;
  for (const ReachedMenu& m : menus) n += m.report.WarningCount();
  return n;
}

MenuTree CheckMenuTree(IFileProbe& probe, const std::wstring& file, const std::wstring& folder,
                       const CheckOptions& options) {
  MenuTree tree;
  // The files to check, in the order they are reached: the same file under
  // two names ("a.ini", ".\A.INI") is one menu, as the launcher finds it.
  std::vector<std::wstring> files{file};
  std::map<std::wstring, int> index{{paths::FileKey(file), 0}};
  tree.menus.emplace_back();
  // The run's language, and its words, are chosen at the start: the menus
  // opened from rows are read and told in them.
  CheckOptions opened = options;
  for (std::size_t i = 0; i < tree.menus.size(); ++i) {
    const int at = static_cast<int>(i);
    MenuReport report = CheckMenu(probe, files[i], folder, i == 0 ? options : opened, i == 0 ? MenuRole::Start : MenuRole::Opened);
    if (i == 0 && !report.language.empty()) opened.language = report.language;
    if (i == 0) opened.wordsLanguage = report.wordsLanguage;
    for (EntryReport& entry : report.entries) {
      if (!entry.menu || !entry.hasRow || entry.menu->state != TargetState::Found) continue;
      const auto [found, added] = index.emplace(paths::FileKey(*entry.menu->here), static_cast<int>(files.size()));
      if (added) {
        files.push_back(*entry.menu->here);
        tree.menus.push_back(ReachedMenu{{}, {}, at});
        entry.menu->followed = true;
      }
      entry.menu->loop = OnTheWayTo(tree.menus, at, found->second);
      tree.menus[found->second].openedBy.push_back(MenuOpener{files[i], entry.number});
    }
    tree.menus[i].report = std::move(report);
  }
  return tree;
}
