// The text colours of the menu: built in, or set by the configuration for
// artwork on which the built-in ones would not read.
#pragma once

#include "menu/MenuKeys.h"
#include "platform/Color.h"
#include "platform/ProfileFile.h"

struct Palette {
  Color title = menu::kDefaultTitleColor;
  Color row = menu::kDefaultRowColor;            // a row at rest
  Color hot = menu::kDefaultHotColor;            // the highlighted row
  Color launched = menu::kDefaultLaunchedColor;  // a launched row at rest
};

// The colour keys of section Application; a key that is missing or holds no
// colour keeps the built-in colour.
Palette ReadPalette(const ProfileFile& ini);
