// The skin's 24-bit rows made 32-bit for the screen: every pixel in its
// place, the rows' padding dropped, and buffers of the wrong size refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/SkinPixels.h"

namespace {

TEST(SkinPixels, EachPixelKeepsItsColoursAndGetsAZeroByte) {
  // 2 x 2 pixels: 6 bytes of a row, 2 of padding.
  const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 0xEE, 0xEE, 7, 8, 9, 10, 11, 12, 0xEE, 0xEE};
  std::vector<std::uint8_t> out(16, 0xAA);
  ASSERT_TRUE(ExpandSkinRows(rows, 2, 2, out));
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0}));
}

TEST(SkinPixels, RefusesBuffersOfAnotherSize) {
  const struct {
    const char* what;
    std::size_t in, out;
    std::int32_t width, height;
  } cases[] = {
      {"rows without their padding", 12, 16, 2, 2},
      {"a row too many", 24, 16, 2, 2},
      {"room for fewer pixels", 16, 12, 2, 2},
      {"no width", 0, 0, 0, 2},
      {"a negative height", 16, 16, 2, -2},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> rows(c.in), out(c.out);
    EXPECT_FALSE(ExpandSkinRows(rows, c.width, c.height, out)) << c.what;
  }
}

}  // namespace
