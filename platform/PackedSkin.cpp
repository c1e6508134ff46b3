#include "platform/PackedSkin.h"

#include <cstring>

#include "platform/BmpInfo.h"
#include "platform/Inflate.h"

namespace {

constexpr std::string_view kMagic = "SKZ1";
constexpr std::size_t kHeaderSize = 12;

std::int64_t Le32(std::string_view b, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(b[at + i]);
  return value;
}

}  // namespace

std::optional<SkinSize> ReadPackedSkinSize(std::string_view packed) {
  if (packed.size() < kHeaderSize || packed.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::int64_t width = Le32(packed, 4), height = Le32(packed, 8);
  if (width < 1 || width > kMaxSkinSide || height < 1 || height > kMaxSkinSide) return std::nullopt;
  return SkinSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::size_t SkinStride(std::int32_t width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

bool UnpackSkin(std::string_view packed, std::span<std::uint8_t> pixels) {
  const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
  if (!size) return false;
  const std::size_t stride = SkinStride(size->width);
  if (pixels.size() != stride * static_cast<std::size_t>(size->height)) return false;
  if (InflateZlib(packed.substr(kHeaderSize), pixels) != pixels.size()) return false;
  // Each row was stored as its difference from the row before it. The
  // stride is a multiple of 4: the bytes are added four at a time, each
  // with its own carry (the low 7 bits summed, the top bit put back by xor).
  for (std::size_t at = stride; at < pixels.size(); at += 4) {
    std::uint32_t row, before;
    std::memcpy(&row, &pixels[at], 4);
    std::memcpy(&before, &pixels[at - stride], 4);
    const std::uint32_t sum = ((row & 0x7F7F7F7Fu) + (before & 0x7F7F7F7Fu)) ^ ((row ^ before) & 0x80808080u);
    std::memcpy(&pixels[at], &sum, 4);
  }
  return true;
}
