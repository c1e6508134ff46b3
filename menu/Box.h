// A rectangle in 96-dpi client pixels: where a part of the menu stands. The
// menu's layout, the window's controls and launcher-check share it.
#pragma once

namespace menu {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  constexpr int Right() const { return left + width; }
  constexpr int Bottom() const { return top + height; }
  friend bool operator==(const Box&, const Box&) = default;
};

}  // namespace menu
