// Row looks under the pointer: the row entered grows and takes the highlight
// colour (white unless configured); a move over the background puts every
// row back to its resting look.
#include "launch/MenuLayout.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::lProg_1MouseEnter(Label& sender) {
  sender.SetBold(true);
  sender.SetFontSize(menu::kHotRowSizePt);
  sender.SetFontColor(palette_.hot);
}

// Runs on every pointer move over the background: the setters change nothing
// (and ask for no repaint) unless a row's look really differs.
void TfMain::ImStartupMouseMove() {
  for (Control* child : children_) {
    if (child->Kind() != ControlKind::Label) continue;
    auto& label = static_cast<Label&>(*child);
    label.SetBold(true);
    if (&label == &lTitre) continue;
    label.SetFontSize(menu::kRowSizePt);
    const bool launched = uMain::LaunchedList && uMain::LaunchedList->Contains(text::Decimal(label.EntryNumber()));
    label.SetFontColor(launched ? palette_.launched : palette_.row);
  }
}
