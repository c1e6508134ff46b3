// Menus opened from rows in the same window: the row's Menu names another
// configuration file, shown in place of the menu by the creation sequence's
// own reading; "Retour" shows the menu it was opened from again, with its
// launched marks.
#include "launch/MissingFileText.h"
#include "menu/Suite.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "ui/uMain.h"

std::wstring TfMain::MenuOf(const Label& row) const {
  return ProfileFile(services_.profile, ConfigurationPath())
      .ReadString(menu::EntrySection(row.EntryNumber()), menu::kMenu, L"");
}

std::wstring TfMain::SuiteOf(const Label& row) const {
  return ProfileFile(services_.profile, ConfigurationPath())
      .ReadString(menu::EntrySection(row.EntryNumber()), menu::kSuite, L"");
}

void TfMain::OpenMenu(const std::wstring& name, const Label& from) {
  const std::wstring left = uMain::IniFileName;
  if (!ShowMenu(name)) return;
  openedFrom_.Push(MenuStack::Page{left, RowIndex(from)});
  resumeRow_ = -1;
  UpdateToolBar();
}

void TfMain::ToolButton3Click() {
  // The suite under way belongs to the menu shown: it stays.
  if (openedFrom_.Empty() || busy_) return;
  const MenuStack::Page back = openedFrom_.Top();
  // A menu file gone since it was left stays on the stack: the message says
  // so, and another press tries again.
  if (!ShowMenu(back.file)) return;
  openedFrom_.Pop();
  resumeRow_ = back.row;
  UpdateToolBar();
}

// The window, its artwork, its colours and its place stay: only the title
// and the rows are read from the other file (its Skin and colour keys are
// not), as the creation sequence reads them.
bool TfMain::ShowMenu(const std::wstring& name) {
  const std::wstring path = LauncherFolder() + name;
  if (!services_.files.FileExists(path)) {
    services_.messages.ShowError(MissingFileText(LauncherFolder(), name, services_.words));
    return false;
  }
  UseMarksOf(name);
  uMain::IniFileName = name;
  ReadMenu(ProfileFile(services_.profile, path));
  FitRowsOnPanel();
  for (const auto& row : lProg) RestRow(*row);
  ++menuSerial_;
  return true;
}

// LaunchedList holds the marks of the menu shown; those of the others wait
// here, by file, until their menu is shown again.
void TfMain::UseMarksOf(const std::wstring& name) {
  if (!uMain::LaunchedList) return;
  const std::wstring shown = paths::FileKey(uMain::IniFileName), next = paths::FileKey(name);
  if (shown == next) return;
  // The next menu's place (new, empty, the first time) takes the shown one's marks.
  MenuMarks* slot = nullptr;
  for (MenuMarks& m : otherMarks_)
    if (m.file == next) slot = &m;
  if (!slot) slot = &otherMarks_.emplace_back(MenuMarks{next, {}});
  std::swap(slot->marks, *uMain::LaunchedList);
  slot->file = shown;
}
