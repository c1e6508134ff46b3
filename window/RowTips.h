// One tool-tip control for the rows: a tool per row rectangle, present only
// while the row is shown and has a tip to show.
#pragma once

#include <windows.h>

#include "ui/Controls.h"

class RowTips {
public:
  RowTips(HINSTANCE instance, HWND owner);
  RowTips(const RowTips&) = delete;
  RowTips& operator=(const RowTips&) = delete;

  // Brings the tool `id` in line with the row's visibility, rectangle and tip.
  void Sync(const Label& row, UINT_PTR id, int dpi);

private:
  HWND owner_;
  HWND tips_ = nullptr;  // owned by `owner_`: destroyed with it
};
