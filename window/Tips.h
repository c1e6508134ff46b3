// One tool-tip control for the rows and the tool buttons: a tool per
// rectangle, present only while its row is shown and has a tip to show.
// Made when the first tip is due, through comctl32.
#pragma once

#include <windows.h>

#include "ui/Controls.h"

class Tips {
public:
  // The control, owned by `owner` (and destroyed with it); its tips read
  // right to left when `rightToLeft`.
  Tips(HINSTANCE instance, HWND owner, bool rightToLeft);
  Tips(const Tips&) = delete;
  Tips& operator=(const Tips&) = delete;

  // Brings the row's tool in line with its visibility, rectangle and tip;
  // `number` is the row's 1-based number.
  void SyncRow(const Label& row, int number, int dpi);
  // The tool of button `index`, at `area` (client pixels).
  void SyncButton(const ToolButton& button, int index, const RECT& area);
  // The bar has fewer buttons now: the tools of button `first` and after go.
  void DropButtonsFrom(int first);
  // Shows the tip of the tool under the pointer now: made when a tip was
  // due, the control must not count its initial delay again.
  void ShowNow();

private:
  void Set(UINT_PTR id, const RECT* area, const std::wstring& text);

  HWND owner_;
  UINT readingOrder_;  // TTF_RTLREADING or nothing
  HWND tips_ = nullptr;  // owned by `owner_`
};
