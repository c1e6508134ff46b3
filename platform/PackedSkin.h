// The built-in artwork as launcher.exe carries it, packed by
// tools/make_assets.py: "SKZ3", width and height (32-bit little-endian), a
// map of the rows that repeat the row before them (one bit per row of the
// 24-bit pixel rows in BMP order, bottom-up, each padded to 4 bytes; bit
// y % 8 of byte y / 8), then a zlib stream of the other rows, each byte
// stored minus its Paeth prediction from the byte three before it (the
// pixel to its left), the byte above it and the one above that pixel (PNG's
// filter; zero where there is none). Repeated rows are copied, not inflated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct SkinSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// The size the header announces; nothing when the magic is wrong or a side
// is not 1..kMaxSkinSide.
std::optional<SkinSize> ReadPackedSkinSize(std::string_view packed);

// Bytes in one row of 24-bit pixels, padded to 4.
std::size_t SkinStride(std::int32_t width);

// Unpacks the rows into `pixels`, which must hold exactly stride x height
// bytes of the announced size. False for anything corrupt.
bool UnpackSkin(std::string_view packed, std::span<std::uint8_t> pixels);
