// The BMP header check that decides whether a skin can be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/BmpInfo.h"

namespace {

// A 2 x 2 24-bit bitmap exactly as Paint writes it: 54 bytes of headers,
// then two rows of 6 pixel bytes padded to 8.
const std::string kPaint2x2(
    "BM\x46\0\0\0\0\0\0\0\x36\0\0\0"
    "\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0\x10\0\0\0\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0"
    "\0\0\xff\xff\xff\xff\0\0"
    "\xff\0\0\0\xff\0\0\0",
    70);

void Put16(std::string& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<char>(v & 0xff);
  b[at + 1] = static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xffff);
  Put16(b, at + 2, v >> 16);
}

struct Header {
  std::int32_t width = 4;
  std::int32_t height = 3;
  std::uint32_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t infoSize = 40;
  std::uint32_t planes = 1;
  std::int64_t pixelBytes = -1;  // -1: exactly what the headers announce
  std::string magic = "BM";
};

// The headers of `h` followed by its pixel bytes (zeros).
std::string Bmp(const Header& h) {
  const std::uint32_t offset = 14 + h.infoSize;
  std::string b(offset, '\0');
  b.replace(0, 2, h.magic);
  Put32(b, 10, offset);
  Put32(b, 14, h.infoSize);
  if (h.infoSize == 12) {
    Put16(b, 18, static_cast<std::uint32_t>(h.width));
    Put16(b, 20, static_cast<std::uint32_t>(h.height));
    Put16(b, 22, h.planes);
    Put16(b, 24, h.bits);
  } else {
    Put32(b, 18, static_cast<std::uint32_t>(h.width));
    Put32(b, 22, static_cast<std::uint32_t>(h.height));
    Put16(b, 26, h.planes);
    Put16(b, 28, h.bits);
    Put32(b, 30, h.compression);
  }
  std::int64_t pixels = h.pixelBytes;
  if (pixels < 0) {
    const std::int64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    pixels = (static_cast<std::int64_t>(h.width) * h.bits + 31) / 32 * 4 * rows;
  }
  b.append(static_cast<std::size_t>(pixels), '\0');
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  return b;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BmpInfo, ReadsARealHeader) {
  const std::optional<BmpInfo> info = ReadBmpInfo(kPaint2x2);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 2);
  EXPECT_EQ(info->height, 2);
  EXPECT_EQ(info->bitsPerPixel, 24);
  EXPECT_EQ(info->compression, 0u);
  EXPECT_EQ(info->headerSize, 40u);
  EXPECT_EQ(info->pixelOffset, 54u);
  EXPECT_TRUE(info->pixelsComplete);
  EXPECT_EQ(JudgeSkin(kPaint2x2), SkinVerdict::Usable);
  // One pixel byte short of the last padded row.
  EXPECT_EQ(JudgeSkin(std::string_view(kPaint2x2).substr(0, 69)), SkinVerdict::Truncated);
}

TEST(BmpInfo, TheBuiltInArtworkIsAUsableSkin) {
  const std::string bytes =
      ReadFile(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets" / "skin.bmp");
  ASSERT_FALSE(bytes.empty());
  const std::optional<BmpInfo> info = ReadBmpInfo(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 648);
  EXPECT_EQ(info->height < 0 ? -info->height : info->height, 739);
  EXPECT_EQ(JudgeSkin(bytes), SkinVerdict::Usable);
}

TEST(BmpInfo, JudgesSkins) {
  const struct {
    const char* what;
    Header header;
    SkinVerdict verdict;
  } cases[] = {
      {"24-bit", {}, SkinVerdict::Usable},
      {"24-bit top-down", {.height = -3}, SkinVerdict::Usable},
      {"24-bit V4 header", {.infoSize = 108}, SkinVerdict::Usable},
      {"24-bit V5 header", {.infoSize = 124}, SkinVerdict::Usable},
      {"24-bit core header", {.infoSize = 12}, SkinVerdict::Usable},
      {"largest side", {.width = 4096, .height = 2}, SkinVerdict::Usable},
      {"8-bit palette", {.bits = 8}, SkinVerdict::NotUncompressed24Bit},
      {"32-bit", {.bits = 32}, SkinVerdict::NotUncompressed24Bit},
      {"16-bit", {.bits = 16}, SkinVerdict::NotUncompressed24Bit},
      {"RLE8", {.bits = 8, .compression = 1, .pixelBytes = 10}, SkinVerdict::NotUncompressed24Bit},
      {"24-bit with bit fields", {.compression = 3}, SkinVerdict::NotUncompressed24Bit},
      {"24-bit claiming PNG", {.compression = 5, .pixelBytes = 10}, SkinVerdict::NotUncompressed24Bit},
      {"zero width", {.width = 0, .pixelBytes = 0}, SkinVerdict::BadSize},
      {"zero height", {.height = 0}, SkinVerdict::BadSize},
      {"negative width", {.width = -4, .pixelBytes = 48}, SkinVerdict::BadSize},
      {"most negative height", {.height = INT32_MIN, .pixelBytes = 0}, SkinVerdict::BadSize},
      {"too wide", {.width = 4097, .height = 1}, SkinVerdict::TooBig},
      {"too tall", {.width = 1, .height = -4097}, SkinVerdict::TooBig},
      {"huge, pixels absent", {.width = 0x7fffffff, .height = 0x7fffffff, .pixelBytes = 0}, SkinVerdict::TooBig},
      {"pixels cut short", {.pixelBytes = 35}, SkinVerdict::Truncated},
      {"no pixels", {.pixelBytes = 0}, SkinVerdict::Truncated},
      {"not BM", {.magic = "MB"}, SkinVerdict::NotBmp},
      {"unknown info header size", {.infoSize = 41}, SkinVerdict::NotBmp},
      {"two planes", {.planes = 2}, SkinVerdict::NotBmp},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeSkin(Bmp(c.header)), c.verdict) << c.what;
}

TEST(BmpInfo, RefusesWhatIsNoBmp) {
  const std::string good = Bmp({});
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"file header only", good.substr(0, 14)},
      {"info header cut", good.substr(0, 40)},
      {"text", "BMP? no, a text file that happens to start with BM and runs on for a while"},
      {"PNG", "\x89PNG\r\n\x1a\n" + std::string(60, '\0')},
      {"pixel offset inside the headers", [&] {
         std::string b = good;
         Put32(b, 10, 20);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadBmpInfo(c.bytes).has_value()) << c.what;
    EXPECT_EQ(JudgeSkin(c.bytes), SkinVerdict::NotBmp) << c.what;
  }
}

TEST(BmpInfo, PixelArrayEndsWhereTheOffsetSays) {
  // A palette between the headers and the pixels moves the array; the check
  // must count from the offset, not from the end of the headers.
  std::string b = Bmp({.width = 1, .height = 1});
  Put32(b, 10, 62);
  EXPECT_EQ(JudgeSkin(b), SkinVerdict::Truncated);
  b.append(8, '\0');
  EXPECT_EQ(JudgeSkin(b), SkinVerdict::Usable);
}

}  // namespace
