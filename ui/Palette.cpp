#include "ui/Palette.h"

#include "menu/MenuKeys.h"

namespace {

Color ReadOne(const ProfileFile& ini, const wchar_t* key, Color builtIn) {
  return ReadColor(ini.ReadString(menu::kApplication, key, L"")).value_or(builtIn);
}

}  // namespace

Palette ReadPalette(const ProfileFile& ini) {
  const Palette builtIn;
  return Palette{ReadOne(ini, menu::kTitleColor, builtIn.title), ReadOne(ini, menu::kRowColor, builtIn.row),
                 ReadOne(ini, menu::kHotColor, builtIn.hot), ReadOne(ini, menu::kLaunchedColor, builtIn.launched),
                 std::nullopt};
}

namespace {

// The artwork's key colour is see-through in the window: a system colour
// that happens to be it is drawn a shade off, so the text and the panel show.
Color Drawable(Color c) { return c == colors::Lime ? Color{0, 254, 0} : c; }

}  // namespace

Palette HighContrastPalette(const SystemColors& system) {
  const Color window = Drawable(system.window), text = Drawable(system.windowText);
  const Color highlight = Drawable(system.highlight), highlightText = Drawable(system.highlightText);
  return Palette{text, text, highlightText, Drawable(system.grayText), ContrastLooks{window, highlight, text, highlightText}};
}
