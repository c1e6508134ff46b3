// The main window's components with their design-time values.
#include "menu/MenuLayout.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/uMain.h"

namespace uMain {
std::wstring IniFileName = menu::kDefaultFile;
std::unique_ptr<LaunchedEntries> LaunchedList;
}  // namespace uMain

namespace {

FontLook TitleFont() { return FontLook{menu::kLabelFace, true, menu::kTitleSizePt, colors::White}; }
FontLook RowFont() { return FontLook{menu::kLabelFace, true, menu::kRowSizePt, colors::RowBlue}; }

ToolButton MinimizeButton(const OwnWords& words) { return {2, words[Word::Minimize], ToolCommand::Minimize}; }
ToolButton CloseButton(const OwnWords& words) { return {3, words[Word::Close], ToolCommand::Close}; }
ToolButton BackButton(const OwnWords& words) { return {4, words[Word::Back], ToolCommand::Back}; }

}  // namespace

TfMain::TfMain(Services& services, CommandLine args)
    : lTitre(L"lTitre", menu::kTitleBox, TitleFont(), services.words[Word::DesignTitle], false),
      ToolBar1(L"ToolBar1", menu::kToolBarBox, colors::Panel),
      services_(services),
      args_(std::move(args)),
      configurationName_(menu::ConfigurationName(args_.Argument(1))),
      switches_(ReadRunSwitches(args_)) {
  ToolBar1.buttons = {MinimizeButton(services_.words), CloseButton(services_.words)};
  children_ = {&ImStartup, &lTitre};
  for (int i = 0; i < kRowCount; ++i) {
    lProg[i] = std::make_unique<Label>(L"lProg_" + text::Decimal(i + 1),
                                       Rect{menu::kRowLeft, 0, menu::kRowWidth, menu::kRowHeight}, RowFont(), L"", true);
    children_.push_back(lProg[i].get());
  }
  ResetRowsAfter(0);
  children_.push_back(&ToolBar1);
}

void TfMain::ResetRowsAfter(int filled) {
  for (int i = filled; i < kRowCount; ++i) {
    Label& row = *lProg[i];
    row.SetEntryNumber(0);
    row.SetCaption(menu::DesignCaption(i + 1));
    row.SetHint(L"");
    row.SetShowHint(false);
    row.SetVisible(menu::kDesignRows[i].visible);
    row.SetTop(menu::kDesignRows[i].top);
  }
}

std::wstring TfMain::LauncherFolder() const { return paths::FolderPart(services_.process.ModulePath()); }

// Joined as plain text: a name given on the command line is appended to the
// launcher folder even when it is itself an absolute path.
std::wstring TfMain::ConfigurationPath() const { return LauncherFolder() + uMain::IniFileName; }

Label* TfMain::FindRow(const std::wstring& name) {
  for (Control* child : children_)
    if (child->Kind() == ControlKind::Label && child->Name() == name) return static_cast<Label*>(child);
  return nullptr;
}

int TfMain::RowIndex(const Label& label) const {
  for (int i = 0; i < kRowCount; ++i)
    if (lProg[i].get() == &label) return i;
  return -1;
}

void TfMain::ToolButton1Click() { services_.application.Minimize(); }

void TfMain::ToolButton2Click() { services_.application.CloseMainWindow(); }

bool TfMain::FormCloseQuery() {
  if (!busy_) return true;
  AskStop(true);
  return false;
}

void TfMain::ToolButtonClick(std::size_t index) {
  if (index >= ToolBar1.buttons.size()) return;
  switch (ToolBar1.buttons[index].command) {
    case ToolCommand::Back: return ToolButton3Click();
    case ToolCommand::Minimize: return ToolButton1Click();
    case ToolCommand::Close: return ToolButton2Click();
  }
}

// "Retour" stands left of the others while there is a menu to go back to.
void TfMain::UpdateToolBar() {
  if (openedFrom_.Empty())
    ToolBar1.SetButtons({MinimizeButton(services_.words), CloseButton(services_.words)});
  else
    ToolBar1.SetButtons({BackButton(services_.words), MinimizeButton(services_.words), CloseButton(services_.words)});
}

void TfMain::FormClose() {
  uMain::LaunchedList.reset();
  otherMarks_.clear();
}
