// Checks the committed artwork and glyphs against what the window relies on:
// the lime key, the plain panel blue under the controls, the glyph colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "menu/MenuLayout.h"
#include "tests/support/Assets.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "RGB(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kLime{0, 255, 0};
constexpr Rgb kPanelBlue{48, 166, 221};

// A 24-bit uncompressed BMP read into top-down rows.
struct Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<uint8_t> bytes;
  size_t pixelOffset = 0;
  bool bottomUp = true;

  Rgb At(int x, int y) const {
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const int row = bottomUp ? height - 1 - y : y;
    const size_t at = pixelOffset + row * stride + static_cast<size_t>(x) * 3;
    return {bytes[at + 2], bytes[at + 1], bytes[at]};
  }
};

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

Bitmap LoadBitmap(const std::string& name) {
  std::ifstream in(AssetsFolder() / name, std::ios::binary);
  Bitmap bmp;
  bmp.bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (bmp.bytes.size() < 54 || bmp.bytes[0] != 'B' || bmp.bytes[1] != 'M') {
    ADD_FAILURE() << name << " is missing or not a BMP";
    return {};
  }
  EXPECT_EQ(40u, Le32(bmp.bytes, 14)) << name << ": header size";
  EXPECT_EQ(0u, Le32(bmp.bytes, 30)) << name << ": compression";
  bmp.pixelOffset = Le32(bmp.bytes, 10);
  bmp.width = static_cast<int>(Le32(bmp.bytes, 18));
  const auto height = static_cast<int32_t>(Le32(bmp.bytes, 22));
  bmp.bottomUp = height > 0;
  bmp.height = height > 0 ? height : -height;
  bmp.bitsPerPixel = bmp.bytes[28] | bmp.bytes[29] << 8;
  const size_t stride = (static_cast<size_t>(bmp.width) * 3 + 3) & ~size_t{3};
  if (bmp.bitsPerPixel != 24 || bmp.bytes.size() < bmp.pixelOffset + stride * bmp.height) {
    ADD_FAILURE() << name << ": " << bmp.bitsPerPixel << " bits per pixel, " << bmp.bytes.size() << " bytes";
    bmp.width = bmp.height = 0;
  }
  return bmp;
}

bool NearLime(const Rgb& c) { return c.r <= 40 && c.g >= 200 && c.b <= 40 && c != kLime; }

TEST(AssetsTest, SkinHasTheKeyAndAPlainPanel) {
  const Bitmap skin = LoadBitmap("skin.bmp");
  ASSERT_EQ(648, skin.width);
  ASSERT_EQ(739, skin.height);
  EXPECT_EQ(24, skin.bitsPerPixel);

  struct Point {
    int x, y;
    Rgb expected;
  };
  const Point points[] = {
      // Corners and the gaps stay transparent.
      {0, 0, kLime}, {647, 0, kLime}, {0, 738, kLime}, {647, 738, kLime},
      {23, 178, kLime}, {24, 179, kLime}, {624, 737, kLime}, {0, 400, kLime}, {640, 400, kLime},
      // Behind the rows and the tool bar.
      {324, 300, kPanelBlue}, {324, 500, kPanelBlue}, {324, 700, kPanelBlue},
      {40, 190, kPanelBlue}, {600, 720, kPanelBlue}, {23, 400, kPanelBlue}, {624, 400, kPanelBlue},
      {560, 184, kPanelBlue}, {609, 184, kPanelBlue}, {560, 207, kPanelBlue}, {609, 207, kPanelBlue},
  };
  for (const Point& p : points) {
    EXPECT_EQ(p.expected, skin.At(p.x, p.y)) << "at " << p.x << "," << p.y;
  }
  // The header band and its emblem are drawn, and reach as far as they should.
  EXPECT_NE(kLime, skin.At(24, 72));
  EXPECT_NE(kLime, skin.At(625, 72));
  EXPECT_NE(kLime, skin.At(646, 91));
  EXPECT_NE(kLime, skin.At(567, 170));

  int lineRowsNotLime = 0, panelStray = 0, toolBarNotBlue = 0, nearLime = 0;
  for (int y = 0; y < skin.height; ++y) {
    for (int x = 0; x < skin.width; ++x) {
      const Rgb c = skin.At(x, y);
      if ((y >= 171 && y <= 177) || y == 738) lineRowsNotLime += c != kLime;
      if (y >= 178 && y <= 737 && x >= 23 && x <= 624) panelStray += c != kLime && c != kPanelBlue;
      // With "Retour", the bar reaches x 535.
      if (x >= 535 && x <= 609 && y >= 184 && y <= 207) toolBarNotBlue += c != kPanelBlue;
      nearLime += NearLime(c);
    }
  }
  EXPECT_EQ(0, lineRowsNotLime) << "pixels in rows 171..177 and 738 that are not lime";
  EXPECT_EQ(0, panelStray) << "panel pixels neither blue nor lime";
  EXPECT_EQ(0, toolBarNotBlue) << "pixels under the tool bar that are not the panel blue";
  EXPECT_EQ(0, nearLime) << "greenish pixels that would fringe the shape";
}

Rgb FromColor(Color c) { return {c.r, c.g, c.b}; }

// The colours launcher-check judges the glyphs by are the ones in the strips.
TEST(AssetsTest, PanelGlyphsHaveTheirExactColours) {
  struct Case {
    const char* file;
    Rgb ink, paper;
  };
  const Case cases[] = {
      {"glyphs_off.bmp", FromColor(menu::kGlyphInk), kPanelBlue},
      {"glyphs_on.bmp", FromColor(menu::kHotGlyphInk), FromColor(menu::kHotGlyphPaper)},
  };
  EXPECT_EQ(FromColor(menu::kGlyphInk), (Rgb{119, 119, 119}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bitmap strip = LoadBitmap(c.file);
    ASSERT_EQ(90, strip.width);
    ASSERT_EQ(18, strip.height);
    // Glyph 2 is the minimise bar, glyph 3 the close cross, glyph 4 the
    // left arrow of "Retour" (its tip at the left, its shaft across).
    EXPECT_EQ(c.paper, strip.At(36 + 1, 1));
    EXPECT_EQ(c.ink, strip.At(36 + 8, 11));
    EXPECT_EQ(c.paper, strip.At(36 + 8, 5));
    EXPECT_EQ(c.paper, strip.At(54 + 1, 16));
    EXPECT_EQ(c.ink, strip.At(54 + 8, 8));
    EXPECT_EQ(c.ink, strip.At(54 + 5, 5));
    EXPECT_EQ(c.paper, strip.At(54 + 8, 5));
    EXPECT_EQ(c.ink, strip.At(72 + 5, 8));
    EXPECT_EQ(c.ink, strip.At(72 + 13, 9));
    EXPECT_EQ(c.ink, strip.At(72 + 8, 5));
    EXPECT_EQ(c.ink, strip.At(72 + 8, 12));
    EXPECT_EQ(c.paper, strip.At(72 + 13, 5));
    EXPECT_EQ(c.paper, strip.At(72 + 4, 8));
    // Nothing but the two colours, so the bar shows no halo.
    for (int glyph = 2; glyph <= 4; ++glyph) {
      int others = 0;
      for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
          const Rgb p = strip.At(glyph * 18 + x, y);
          others += p != c.ink && p != c.paper;
        }
      }
      EXPECT_EQ(0, others) << "glyph " << glyph;
    }
  }
}

}  // namespace
