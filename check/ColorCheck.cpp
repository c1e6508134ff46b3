#include "check/ColorCheck.h"

#include <cstdio>

#include "check/Quoted.h"
#include "menu/MenuKeys.h"
#include "menu/MenuLayout.h"
#include "platform/Contrast.h"

namespace {

// The least contrast the checker accepts for a colour the admin chose: the
// web's accessibility guidelines ask 3:1 of large text, which the bold
// captions are.
constexpr double kLeastContrast = 3.0;

struct ColorKey {
  const wchar_t* key;
  Color builtIn;
  bool onTitle;  // stands on the title's background, else on the rows'
  const wchar_t* what;
};

constexpr ColorKey kKeys[] = {
    {menu::kTitleColor, menu::kDefaultTitleColor, true, L"the title"},
    {menu::kRowColor, menu::kDefaultRowColor, false, L"the rows at rest"},
    {menu::kHotColor, menu::kDefaultHotColor, false, L"the highlighted row"},
    {menu::kLaunchedColor, menu::kDefaultLaunchedColor, false, L"the launched rows"},
};

// What stands behind the text: the skin's commonest colour there, or the
// built-in artwork's panel.
Color Background(const MenuReport& report, bool onTitle) {
  if (report.skin && report.skin->usable) {
    const std::optional<Color>& sampled = onTitle ? report.skin->titleBackground : report.skin->rowBackground;
    if (sampled) return *sampled;
  }
  return colors::Panel;
}

// The tool buttons' glyphs at rest: grey on the skin's pixels (the hot ones
// bring their own light square). On the built-in artwork they are faint on
// purpose, and no choice of the admin's: only a skin's are judged.
void CheckGlyphs(MenuReport& report) {
  ColorReport c;
  c.key = kGlyphsKey;
  c.color = menu::kGlyphInk;
  const bool onSkin = report.skin && report.skin->usable && report.skin->glyphBackground;
  c.background = onSkin ? *report.skin->glyphBackground : colors::Panel;
  c.contrast = ContrastRatio(c.color, c.background);
  if (onSkin && c.contrast < kLeastContrast)
    report.warnings.push_back({"colour-contrast", L"the tool bar's glyphs " + ColorText(c.color) + L" on " +
                                                      ColorText(c.background) + L" of the skin behind them are " +
                                                      ContrastText(c.contrast) + L", less than 3:1: hard to see; paint "
                                                      L"the picture under the tool bar (535,184 to 610,208) darker "
                                                      L"or lighter"});
  report.glyphs = c;
}

}  // namespace

std::wstring ColorText(Color color) {
  const wchar_t* hex = L"0123456789ABCDEF";
  std::wstring out = L"#";
  for (const std::uint8_t part : {color.r, color.g, color.b}) {
    out += hex[part >> 4];
    out += hex[part & 0xF];
  }
  return out;
}

std::wstring ContrastText(double contrast) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f:1", contrast);
  return std::wstring(text, text + std::char_traits<char>::length(text));
}

void CheckColors(const ProfileText& profile, MenuReport& report) {
  for (const ColorKey& k : kKeys) {
    ColorReport c;
    c.key = k.key;
    c.color = k.builtIn;
    const std::wstring value = profile.Value(menu::kApplication, k.key).value_or(L"");
    if (const std::optional<Color> read = ReadColor(value)) {
      c.color = *read;
      c.configured = true;
    } else if (!value.empty()) {
      report.warnings.push_back({"colour-invalid", std::wstring(k.key) + L" " + Quoted(value) +
                                                       L" is not a colour (R,G,B in decimal, or #RRGGBB): the built-in " +
                                                       ColorText(k.builtIn) + L" is used for " + k.what});
    }
    c.background = Background(report, k.onTitle);
    c.contrast = ContrastRatio(c.color, c.background);
    if (c.configured && c.contrast < kLeastContrast)
      report.warnings.push_back({"colour-contrast", std::wstring(k.key) + L" " + ColorText(c.color) + L" on " +
                                                        ColorText(c.background) + L" behind " + k.what + L" is " +
                                                        ContrastText(c.contrast) + L", less than 3:1: hard to read"});
    report.colors.push_back(c);
  }
  CheckGlyphs(report);
}
