// The packed artwork: the committed skin against its picture (packed by
// tools/make_assets.py, unpacked here: two makings of the prediction agree
// over every byte), the predictions undone, repeated rows copied, and packs of every broken kind
// refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BmpInfo.h"
#include "platform/PackedSkin.h"
#include "tests/support/Assets.h"

namespace {

// A zlib stream holding `data` in one stored block.
std::string StoredStream(std::string_view data) {
  std::string out = "\x78\x01\x01";
  const auto size = static_cast<std::uint16_t>(data.size());
  out += static_cast<char>(size & 0xFF);
  out += static_cast<char>(size >> 8);
  out += static_cast<char>(~size & 0xFF);
  out += static_cast<char>((~size >> 8) & 0xFF);
  out += data;
  const auto sum = static_cast<std::uint32_t>(
      adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((sum >> shift) & 0xFF);
  return out;
}

std::string Le32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The header and a map in which no row repeats the one before (or those of
// `repeats`, one bit per row).
std::string PackedHeader(std::uint32_t width, std::uint32_t height, unsigned repeats = 0) {
  return "SKZ3" + Le32(width) + Le32(height) + std::string(1, static_cast<char>(repeats));
}

}  // namespace

TEST(PackedSkin, TheEmbeddedArtworkIsTheCommittedPicture) {
  // The artwork and the tool bar's two glyph strips, each packed beside its picture.
  for (const char* name : {"skin", "glyphs_off", "glyphs_on"}) {
    const std::string packed = ReadAsset((std::string(name) + ".z").c_str());
    const std::string bmp = ReadAsset((std::string(name) + ".bmp").c_str());
    const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
    const std::optional<BmpInfo> info = ReadBmpInfo(bmp);
    ASSERT_TRUE(size.has_value()) << "assets/" << name << ".z is missing or has no header";
    ASSERT_TRUE(info.has_value()) << "assets/" << name << ".bmp is missing or no BMP";
    EXPECT_EQ(size->width, info->width) << name;
    EXPECT_EQ(size->height, info->height) << name;

    std::vector<std::uint8_t> pixels(SkinStride(size->width) * static_cast<std::size_t>(size->height));
    ASSERT_TRUE(UnpackSkin(packed, pixels)) << name;
    ASSERT_EQ(bmp.size(), info->pixelOffset + pixels.size()) << name;
    std::size_t first = 0;
    while (first < pixels.size() && pixels[first] == static_cast<std::uint8_t>(bmp[info->pixelOffset + first])) ++first;
    EXPECT_EQ(first, pixels.size()) << name << ": first differing byte of the pixel array";
  }
}

TEST(PackedSkin, UndoesThePredictions) {
  // 2 x 2 pixels, 8-byte rows (2 bytes of padding). The first row has no row
  // above: each byte is predicted by the one three before it (the same colour
  // of the pixel to its left), the first three by zero. In the second row the
  // first pixel is predicted by the one above; then left + above - corner
  // lies nearest to the left (bytes 3..5, one wrapping below zero) and, in
  // the padding, to the left and to the corner.
  const std::string first("\x01\x02\x03\x04\x05\x06\xfb\xf9", 8);
  const std::string second("\x10\x10\x10\xff\x00\x01\xf0\xf9", 8);
  const std::string packed = PackedHeader(2, 2) + StoredStream(first + second);
  const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 2);
  EXPECT_EQ(size->height, 2);
  EXPECT_EQ(SkinStride(2), 8u);

  std::vector<std::uint8_t> pixels(16);
  ASSERT_TRUE(UnpackSkin(packed, pixels));
  const std::vector<std::uint8_t> expected = {1, 2, 3, 5, 7, 9, 0, 0, 17, 18, 19, 16, 18, 20, 0, 0};
  EXPECT_EQ(pixels, expected);
}

TEST(PackedSkin, CopiesTheRowsThatRepeat) {
  // 2 x 4 pixels: rows 1 and 3 repeat the row before them and are not in the
  // stream; row 2 is predicted from row 1, the copy (nearest to the upper
  // byte throughout).
  const std::string first("\x01\x02\x03\x04\x05\x06\xfb\xf9", 8);
  const std::string third("\x01\x01\x01\x01\x01\x01\x00\x00", 8);
  const std::string packed = PackedHeader(2, 4, 0b1010) + StoredStream(first + third);
  std::vector<std::uint8_t> pixels(32);
  ASSERT_TRUE(UnpackSkin(packed, pixels));
  const std::vector<std::uint8_t> expected = {1, 2, 3, 5, 7, 9, 0, 0, 1, 2, 3, 5, 7, 9, 0, 0,
                                              2, 3, 4, 6, 8, 10, 0, 0, 2, 3, 4, 6, 8, 10, 0, 0};
  EXPECT_EQ(pixels, expected);
}

TEST(PackedSkin, RefusesBadPacks) {
  const std::string rows(16, '\x7f');
  const struct {
    const char* what;
    std::string packed;
    std::size_t room;
  } cases[] = {
      {"no magic", "SKZ1" + Le32(2) + Le32(2) + std::string(1, '\0') + StoredStream(rows), 16},
      {"header cut short", "SKZ1" + Le32(2), 16},
      {"zero width", PackedHeader(0, 2) + StoredStream(rows), 16},
      {"zero height", PackedHeader(2, 0) + StoredStream(rows), 16},
      {"wider than a skin may be", PackedHeader(4097, 1) + StoredStream(rows), 16},
      {"negative as stored", PackedHeader(0xFFFFFFFE, 2) + StoredStream(rows), 16},
      {"fewer rows than announced", PackedHeader(2, 3) + StoredStream(rows), 24},
      {"more rows than announced", PackedHeader(2, 1) + StoredStream(rows), 8},
      {"room that does not match the size", PackedHeader(2, 2) + StoredStream(rows), 20},
      {"damaged stream", PackedHeader(2, 2) + StoredStream(rows).substr(0, 20), 16},
      {"a checksum that does not match", PackedHeader(2, 2) + StoredStream(rows).substr(0, 26) + "\x01", 16},
      {"no room for the map of repeated rows", "SKZ3" + Le32(2) + Le32(2), 16},
      {"the first row repeating one before it", PackedHeader(2, 2, 0b01) + StoredStream(rows.substr(8)), 16},
      {"a repeated row also in the stream", PackedHeader(2, 2, 0b10) + StoredStream(rows), 16},
      {"a row the stream lacks", PackedHeader(2, 3, 0b010) + StoredStream(rows.substr(8)), 24},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels(c.room);
    EXPECT_FALSE(UnpackSkin(c.packed, pixels)) << c.what;
  }
}
