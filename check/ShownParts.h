// What the window shows of a starting menu and where, in 96-dpi client
// pixels, by the window's own layout: the title, the rows the creation
// sequence shows, the tool buttons. The skin must hold them, and the text
// colours and the glyphs are judged on the skin's pixels behind them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "menu/Box.h"
#include "platform/OwnWords.h"
#include "platform/ProfileDecoder.h"

struct ShownRow {
  int number = 0;  // the row's number, from 1
  menu::Box box;
  std::wstring caption;
};

struct ShownButton {
  Word word;          // Close, Minimize or Back
  std::wstring name;  // its tip in the run's words: "Fermer", "Réduire", "Retour"
  menu::Box box;
};

struct ShownParts {
  std::wstring title;
  std::vector<ShownRow> rows;
  std::vector<ShownButton> buttons;  // from the right: "Fermer", "Réduire", then "Retour" when a row opens a menu

  std::vector<menu::Box> RowBoxes() const;
  std::vector<menu::Box> GlyphBoxes() const;
};

// `count` is NbProgs when it is an integer: without one, or with 0 or less,
// the window shows its six design rows (each opening [Programme_0]); past
// ten entries the ten rows are spaced as for ten when they would pass the
// panel. "Retour" stands in the bar while a menu opened from a row is shown,
// so it is counted when a shown row has a Menu.
// The buttons are named in `words`, the launcher's words in the run.
ShownParts PartsShown(const ProfileText& profile, const std::wstring& title, std::optional<std::int32_t> count,
                      const OwnWords& words);
