#include "window/RowTips.h"

#include <commctrl.h>

#include "ui/WindowLayout.h"

RowTips::RowTips(HINSTANCE instance, HWND owner) : owner_(owner) {
  // TTS_NOPREFIX: a tip shows its "&" as typed; only captions use the prefix.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
}

void RowTips::Sync(const Label& row, UINT_PTR id, int dpi) {
  if (!tips_) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = owner_;
  tool.uId = id;
  SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!row.Visible() || !row.ShowHint() || row.Hint().empty()) return;

  const Rect r = layout::ScaleRect(row.Bounds(), dpi);
  tool.uFlags = TTF_SUBCLASS;
  tool.rect = RECT{r.left, r.top, r.left + r.width, r.top + r.height};
  tool.lpszText = const_cast<wchar_t*>(row.Hint().c_str());  // copied by the control
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}
