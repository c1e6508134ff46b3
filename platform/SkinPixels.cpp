#include "platform/SkinPixels.h"

#include "platform/PackedSkin.h"

bool ExpandSkinRows(std::span<const std::uint8_t> rows24, std::int32_t width, std::int32_t height,
                    std::span<std::uint8_t> out) {
  if (width < 1 || height < 1) return false;
  const std::size_t stride = SkinStride(width), w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  if (rows24.size() != stride * h || out.size() != w * 4 * h) return false;
  const std::uint8_t* from = rows24.data();
  std::uint8_t* to = out.data();
  for (std::size_t row = 0; row < h; ++row, from += stride)
    for (std::size_t x = 0; x < w; ++x, to += 4) {
      to[0] = from[3 * x];
      to[1] = from[3 * x + 1];
      to[2] = from[3 * x + 2];
      to[3] = 0;
    }
  return true;
}
