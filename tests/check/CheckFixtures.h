// Small fixtures of the checker's tests: a BMP of a given size, and the codes
// of a list of findings.
#pragma once

#include <algorithm>
#include <cstdint>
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

using Codes = std::vector<std::string>;

// Sorted, so that a test names them in any order.
inline Codes CodesOf(const std::vector<Finding>& findings) {
  Codes codes;
  for (const Finding& f : findings) codes.push_back(f.code);
  std::sort(codes.begin(), codes.end());
  return codes;
}
