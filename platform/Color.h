// Colours as the launcher draws them and as a configuration writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// The built-in artwork's key and panel, and the built-in text colours.
namespace colors {
inline constexpr Color Lime{0, 255, 0};
inline constexpr Color Panel{48, 166, 221};
inline constexpr Color RowBlue{3, 62, 125};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Red{255, 0, 0};
}  // namespace colors

// "R,G,B" in decimal, each 0 to 255 (blanks around the numbers allowed), or
// "#RRGGBB" in hexadecimal, either case. Nothing for anything else.
std::optional<Color> ReadColor(std::wstring_view text);
