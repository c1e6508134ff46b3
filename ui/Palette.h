// The colours of the menu: built in, set by the configuration for artwork on
// which the built-in ones would not read, or, under Windows' high contrast,
// the system's own.
#pragma once

#include <optional>

#include "menu/MenuKeys.h"
#include "platform/Color.h"
#include "platform/ProfileFile.h"
#include "platform/Services.h"

// What high contrast paints besides the text: the panel under the title and
// the rows, the highlighted row's bar, the tool bar's glyphs. Launched rows
// then also carry a check mark, and the focus rectangle always shows.
struct ContrastLooks {
  Color panel;          // under the title, the rows and the tool bar
  Color hotBackground;  // behind the highlighted row and the hot tool button
  Color glyphs;         // the tool buttons' glyphs at rest
  Color hotGlyphs;      // the hot tool button's glyph
  friend bool operator==(const ContrastLooks&, const ContrastLooks&) = default;
};

struct Palette {
  Color title = menu::kDefaultTitleColor;
  Color row = menu::kDefaultRowColor;            // a row at rest
  Color hot = menu::kDefaultHotColor;            // the highlighted row
  Color launched = menu::kDefaultLaunchedColor;  // a launched row at rest
  std::optional<ContrastLooks> contrast;         // only under high contrast
  friend bool operator==(const Palette&, const Palette&) = default;
};

// The colour keys of section Application; a key that is missing or holds no
// colour keeps the built-in colour.
Palette ReadPalette(const ProfileFile& ini);

// Under high contrast: the system's colours throughout, whatever the
// configuration says (its colours were chosen for the artwork, which the
// panel no longer shows).
Palette HighContrastPalette(const SystemColors& system);
