// A skin whose shape was drawn anti-aliased against the transparent lime:
// the pixels along its edge are blends of lime and the picture's colour,
// which the colour key does not take away, so a green fringe shows round the
// menu on any desktop.
#pragma once

#include <optional>
#include <string_view>

#include "menu/Box.h"
#include "platform/BmpInfo.h"

struct LimeFringe {
  int pixels = 0;  // blended pixels next to the lime
  int edge = 0;    // all the picture's pixels next to the lime
  menu::Box where;  // the blended pixels lie in this box
};

// Fewer blended pixels than this are taken for a stray pixel or two, not a
// fringe one would see.
inline constexpr int kLeastFringe = 20;

// The blended pixels next to the lime of a skin JudgeSkin calls usable; a
// pixel counts when it is near lime itself, or lies between lime and the
// pixel beyond it, as anti-aliasing leaves it.
LimeFringe FindLimeFringe(std::string_view bytes, const BmpInfo& info);
