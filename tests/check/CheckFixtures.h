// Small fixtures of the checker's tests: a BMP of a given size, and the codes
// of a list of findings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "check/MenuCheck.h"

// A bottom-up BMP of `width` x `height` (pixels all zero).
inline std::string Bmp(int width, int height, int bits = 24) {
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  std::string b(54 + stride * static_cast<std::size_t>(height), '\0');
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, static_cast<std::uint32_t>(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = static_cast<char>(bits);
  return b;
}

// A 24-bit BMP whose pixels are `panel`, with the rows from `bandTop` down
// (y from the top) in `band`.
inline std::string TwoToneBmp(int width, int height, Color panel, int bandTop, Color band) {
  std::string b = Bmp(width, height);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    const Color c = y >= bandTop ? band : panel;
    const std::size_t row = 54 + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      b[row + 3 * x] = static_cast<char>(c.b);
      b[row + 3 * x + 1] = static_cast<char>(c.g);
      b[row + 3 * x + 2] = static_cast<char>(c.r);
    }
  }
  return b;
}

// A 24-bit BMP whose pixel (x, y), y from the top, is paint(x, y).
inline std::string PaintedBmp(int width, int height, const std::function<Color(int, int)>& paint) {
  std::string b = Bmp(width, height);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = 54 + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const Color c = paint(x, y);
      b[row + 3 * x] = static_cast<char>(c.b);
      b[row + 3 * x + 1] = static_cast<char>(c.g);
      b[row + 3 * x + 2] = static_cast<char>(c.r);
    }
  }
  return b;
}

// The built-in artwork's shape in one colour on lime: the panel (x 23 to
// 624, rows 178 to 737) with corners of radius 22, its edge either hard or
// anti-aliased (each pixel lime and `fill` mixed by how much of it the shape
// covers).
inline std::string PanelOnLime(Color fill, bool antiAliased) {
  return PaintedBmp(648, 739, [=](int x, int y) {
    const double px = x + 0.5, py = y + 0.5, r = 22;
    const double qx = std::abs(px - 324) - (301 - r), qy = std::abs(py - 458) - (280 - r);
    const double distance = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    const double cover = antiAliased ? std::clamp(0.5 - distance, 0.0, 1.0) : (distance <= 0 ? 1.0 : 0.0);
    const auto mix = [&](int lime, int own) { return static_cast<std::uint8_t>(std::lround(lime + (own - lime) * cover)); };
    return Color{mix(0, fill.r), mix(255, fill.g), mix(0, fill.b)};
  });
}

using Codes = std::vector<std::string>;

// Sorted, so that a test names them in any order.
inline Codes CodesOf(const std::vector<Finding>& findings) {
  Codes codes;
  for (const Finding& f : findings) codes.push_back(f.code);
  std::sort(codes.begin(), codes.end());
  return codes;
}
