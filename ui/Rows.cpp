// Filling, placing and hiding the menu rows.
#include <cmath>

#include "platform/Text.h"
#include "ui/uMain.h"

namespace {

constexpr int kFirstRowTop = 288;

// The distance between two rows for a menu of `count` entries: 400 pixels
// shared out for 7 to 10 entries, 60 per entry otherwise, rounded half to
// even. A single entry has no step (its row stands at the first top anyway).
int RowStep(int count) {
  if (count == 1) return 0;
  const double span = (count >= 7 && count <= 10) ? 400.0 : 60.0 * count;
  return static_cast<int>(std::nearbyint(span / (count - 1.0)));
}

}  // namespace

void TfMain::SetupRow(int n, int count, const std::wstring& caption, const std::wstring& tip) {
  const int step = RowStep(count);
  Label* row = FindRow(L"lProg_" + text::Decimal(n));
  if (!row) return;
  row->SetEntryNumber(n);
  row->SetCaption(caption);
  row->SetHint(tip);
  row->SetShowHint(!tip.empty());
  row->SetVisible(true);
  row->SetTop(static_cast<int>(kFirstRowTop + static_cast<long long>(n - 1) * step));
}

void TfMain::HideRow(int m) {
  if (Label* row = FindRow(L"lProg_" + text::Decimal(m))) row->SetVisible(false);
}

void TfMain::FitRowsOnPanel() {
  constexpr int kPanelBottom = 737;
  const Label& last = *lProg[kRowCount - 1];
  if (!last.Visible() || last.Bounds().top + last.Bounds().height <= kPanelBottom) return;
  const int step = RowStep(kRowCount);
  for (int i = 0; i < kRowCount; ++i) lProg[i]->SetTop(kFirstRowTop + i * step);
}
