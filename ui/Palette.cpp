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

Palette HighContrastPalette(const SystemColors& system) {
  return Palette{system.windowText, system.windowText, system.highlightText, system.grayText,
                 ContrastLooks{system.window, system.highlight, system.windowText, system.highlightText}};
}
