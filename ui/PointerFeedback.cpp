// Row looks: the row entered by the pointer (or made hot by the keyboard)
// grows and takes the highlight colour (white unless configured); a move
// over the background puts every row back to its resting look.
#include "menu/MenuLayout.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::lProg_1MouseEnter(Label& sender) { HighlightRow(sender); }

// Runs on every pointer move over the background: the setters change nothing
// (and ask for no repaint) unless a row's look really differs.
void TfMain::ImStartupMouseMove() {
  for (Control* child : children_) {
    if (child->Kind() != ControlKind::Label) continue;
    auto& label = static_cast<Label&>(*child);
    label.SetBold(true);
    if (&label == &lTitre) continue;
    RestRow(label);
  }
}

void TfMain::HighlightRow(Label& row) {
  row.SetBold(true);
  row.SetFontSize(menu::kHotRowSizePt);
  row.SetFontColor(palette_.hot);
}

void TfMain::RestRow(Label& row) {
  row.SetBold(true);
  row.SetFontSize(menu::kRowSizePt);
  row.SetFontColor(Launched(row) ? palette_.launched : palette_.row);
}

bool TfMain::Launched(const Label& row) const {
  return uMain::LaunchedList && uMain::LaunchedList->Contains(text::Decimal(row.EntryNumber()));
}

bool TfMain::Highlighted(const Label& row) { return row.Font().sizePt == menu::kHotRowSizePt; }
