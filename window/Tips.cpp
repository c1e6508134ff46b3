#include "window/Tips.h"

#include <commctrl.h>

#include "ui/WindowLayout.h"

namespace {

// Tool ids: rows 1..10 by number, the tool buttons after them.
constexpr UINT_PTR kFirstButtonTool = 101;
constexpr int kMostButtons = 8;

}  // namespace

Tips::Tips(HINSTANCE instance, HWND owner, bool rightToLeft)
    : owner_(owner), readingOrder_(rightToLeft ? TTF_RTLREADING : 0) {
  // TTS_NOPREFIX: a tip shows its "&" as typed; only captions use the prefix.
  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, instance, nullptr);
}

void Tips::Set(UINT_PTR id, const RECT* area, const std::wstring& text) {
  if (!tips_) return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = owner_;
  tool.uId = id;
  SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!area || text.empty()) return;
  tool.uFlags = TTF_SUBCLASS | readingOrder_;
  tool.rect = *area;
  tool.lpszText = const_cast<wchar_t*>(text.c_str());  // copied by the control
  SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tips::SyncRow(const Label& row, int number, int dpi) {
  const Rect r = layout::ScaleRect(row.Bounds(), dpi);
  const RECT area{r.left, r.top, r.left + r.width, r.top + r.height};
  const bool shown = row.Visible() && row.ShowHint();
  Set(static_cast<UINT_PTR>(number), shown ? &area : nullptr, row.Hint());
}

void Tips::SyncButton(const ToolButton& button, int index, const RECT& area) {
  Set(kFirstButtonTool + static_cast<UINT_PTR>(index), &area, button.hint);
}

void Tips::DropButtonsFrom(int first) {
  for (int index = first; index < kMostButtons; ++index) Set(kFirstButtonTool + static_cast<UINT_PTR>(index), nullptr, L"");
}

void Tips::ShowNow() {
  if (!tips_) return;
  MSG move{};
  move.hwnd = owner_;
  move.message = WM_MOUSEMOVE;
  move.time = GetTickCount();
  GetCursorPos(&move.pt);
  POINT client = move.pt;
  ScreenToClient(owner_, &client);
  move.lParam = MAKELPARAM(client.x, client.y);
  // The control's later tips keep its own delay (-1: the default).
  SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(0, 0));
  SendMessageW(tips_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(static_cast<WORD>(-1), 0));
}
