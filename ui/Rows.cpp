// Filling, placing and hiding the menu rows.
#include "menu/MenuLayout.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::SetupRow(int n, int count, const std::wstring& caption, const std::wstring& tip) {
  // The step is worked out first, for every call, as the rows are filled.
  const int top = menu::RowTop(n, count);
  Label* row = FindRow(L"lProg_" + text::Decimal(n));
  if (!row) return;
  row->SetEntryNumber(n);
  row->SetCaption(caption);
  row->SetHint(tip);
  row->SetShowHint(!tip.empty());
  row->SetVisible(true);
  row->SetTop(top);
}

void TfMain::HideRow(int m) {
  if (Label* row = FindRow(L"lProg_" + text::Decimal(m))) row->SetVisible(false);
}

void TfMain::FitRowsOnPanel() {
  const Label& last = *lProg[kRowCount - 1];
  if (!last.Visible() || !menu::RowsPassPanel(last.Bounds().top)) return;
  for (int i = 0; i < kRowCount; ++i) lProg[i]->SetTop(menu::RowTop(i + 1, kRowCount));
}
