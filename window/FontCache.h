// The label fonts, made once per look and screen resolution and kept for the
// run: the pointer feedback switches rows between a few sizes all the time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "window/Gdi.h"
#include "ui/Controls.h"

class FontCache {
public:
  // Null only when the system could make no font at all.
  HFONT Get(const FontLook& look, int dpi);

private:
  struct Entry {
    std::wstring face;
    bool bold;
    int sizePt;
    int dpi;
    OwnedFont font;
  };
  std::vector<Entry> entries_;
};
