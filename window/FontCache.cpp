#include "window/FontCache.h"

#include "ui/WindowLayout.h"

HFONT FontCache::Get(const FontLook& look, int dpi) {
  for (const Entry& entry : entries_)
    if (entry.face == look.face && entry.bold == look.bold && entry.sizePt == look.sizePt && entry.dpi == dpi)
      return entry.font.get();
  HFONT font = CreateFontW(layout::FontHeight(look.sizePt, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, look.face.c_str());
  entries_.push_back(Entry{look.face, look.bold, look.sizePt, dpi, OwnedFont(font)});
  return font;
}
