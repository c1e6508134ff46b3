// The decoder of the packed artwork: streams made with Python's zlib, the
// committed skin against its picture, and damaged input of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/BmpInfo.h"
#include "platform/Inflate.h"
#include "platform/PackedSkin.h"

namespace {

// zlib.compress(b"Pelorin\x00\xff menu", 0): one stored block.
constexpr unsigned char kStored[] = {
    0x78, 0x01, 0x01, 0x0e, 0x00, 0xf1, 0xff, 0x50, 0x65, 0x6c, 0x6f, 0x72, 0x69, 0x6e, 0x00, 0xff, 0x20,
    0x6d, 0x65, 0x6e, 0x75, 0x29, 0xc7, 0x05, 0xae,
};
// zlib.compress(b"lProg lProg lProg lProg, lTitre", 9): fixed Huffman codes.
constexpr unsigned char kFixed[] = {
    0x78, 0xda, 0xcb, 0x09, 0x28, 0xca, 0x4f, 0x57, 0xc8, 0x41, 0x27, 0x75, 0x14, 0x72, 0x42, 0x32, 0x4b,
    0x8a, 0x52, 0x01, 0xb3, 0x40, 0x0b, 0x31,
};
// zlib.compress(ConfigLikeText(), 9): dynamic Huffman codes.
constexpr unsigned char kDynamic[] = {
    0x78, 0xda, 0x75, 0x50, 0x41, 0x0a, 0x02, 0x31, 0x0c, 0xbc, 0x17, 0xfa, 0x15, 0xfb, 0x82, 0x1c, 0xbc,
    0x79, 0x5a, 0x84, 0x7a, 0x14, 0x44, 0xd7, 0x20, 0x3d, 0x74, 0x2b, 0xdd, 0x0a, 0x3e, 0x5f, 0x93, 0xc6,
    0xa4, 0x0a, 0x5e, 0x92, 0x09, 0x99, 0x99, 0xb4, 0x33, 0x5d, 0xf6, 0xb5, 0xdc, 0xd6, 0xa9, 0x37, 0xef,
    0x14, 0x84, 0xb8, 0x9d, 0x5b, 0x2a, 0xcb, 0x2e, 0x2d, 0xed, 0x90, 0x5a, 0x45, 0x1b, 0xaf, 0x98, 0xcb,
    0x71, 0x20, 0x0a, 0xa4, 0x52, 0xcf, 0x39, 0xe3, 0x89, 0x48, 0x9d, 0x0e, 0xbd, 0x7d, 0xcc, 0x64, 0x04,
    0x22, 0xac, 0xd8, 0x1e, 0xf7, 0x0d, 0x3e, 0xc5, 0x58, 0x47, 0xb3, 0xe1, 0xb3, 0xf0, 0xb3, 0x26, 0xa9,
    0x51, 0x0c, 0x01, 0xbf, 0xea, 0x7b, 0x1b, 0x22, 0xcd, 0xde, 0x51, 0xed, 0xd8, 0x76, 0x7f, 0xaf, 0x86,
    0xc8, 0x4e, 0xde, 0xf1, 0x79, 0xf9, 0x1b, 0x63, 0x2e, 0x21, 0xaa, 0x86, 0x79, 0x26, 0xa4, 0x28, 0x46,
    0x8d, 0xf2, 0x34, 0x55, 0x18, 0x93, 0x33, 0x4b, 0xef, 0x24, 0x96, 0xf7, 0xfa, 0x05, 0xb9, 0xbb, 0x96,
    0x67,
};
// A fixed block, the empty stored block of a sync flush, then a final stored
// block of "stored!" (its data starts inside the bit buffer).
constexpr unsigned char kMixed[] = {
    0x78, 0xda, 0x4a, 0x4c, 0x4a, 0x4e, 0x84, 0x21, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0x01, 0x07, 0x00,
    0xf8, 0xff, 0x73, 0x74, 0x6f, 0x72, 0x65, 0x64, 0x21, 0x49, 0xf7, 0x07, 0x4b,
};
// A dynamic block whose literals "A".."O" have codes of 1 to 15 bits, so the
// decoder walks past its look-up table; checked with zlib.decompress.
constexpr unsigned char kLongCodes[] = {
    0x78, 0x01, 0x05, 0xe0, 0x81, 0x92, 0x24, 0x49, 0x92, 0x24, 0xc9, 0x7e, 0x1b, 0x12, 0x8b, 0x9a, 0x47,
    0x56, 0xcf, 0xde, 0xfb, 0xff, 0xbf, 0x79, 0xa8, 0xdd, 0xfb, 0x7e, 0x7f, 0xff, 0xfe, 0xfb, 0xdf, 0xff,
    0xfd, 0xbf, 0xff, 0xef, 0xff, 0xf7, 0xff, 0xfb, 0xff, 0xfe, 0xdf, 0xff, 0xfd, 0xef, 0xbf, 0x7f, 0x7f,
    0xbf, 0xef, 0xdd, 0xf2, 0xff, 0x07, 0x82, 0xe6, 0x08, 0x71,
};
// A fixed block that copies 3 bytes from before the start of the output.
constexpr unsigned char kTooFarBack[] = {
    0x78, 0x01, 0x03, 0x02, 0x00, 0x00, 0x00, 0x00, 0x01,
};

std::string_view Bytes(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
template <std::size_t N>
std::string_view Bytes(const unsigned char (&data)[N]) {
  return Bytes(data, N);
}

// 400 bytes of configuration words in a pseudo-random order (the same
// generator made the dynamic vector in Python).
std::string ConfigLikeText() {
  const char* const words[] = {"Titre", "Action", "Hint", "Programme_", "setup.exe",
                               "/S",    "=",      "\r\n", "NbProgs",    "demo\\"};
  std::string text;
  std::uint64_t x = 12345;
  for (int i = 0; i < 160; ++i) {
    x = (x * 1103515245 + 12345) & 0x7fffffff;
    text += words[(x >> 16) % 10];
  }
  return text.substr(0, 400);
}

// The decoded text, or "<rejected>"; `room` bytes of output are offered.
std::string Inflate(std::string_view in, std::size_t room) {
  std::vector<std::uint8_t> out(room);
  const std::optional<std::size_t> size = InflateZlib(in, out);
  if (!size) return "<rejected>";
  return std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(*size));
}

struct Vector {
  const char* name;
  std::string_view stream;
  std::string plain;
};

std::vector<Vector> Vectors() {
  return {
      {"stored", Bytes(kStored), std::string("Pelorin\0\xff menu", 14)},
      {"fixed", Bytes(kFixed), "lProg lProg lProg lProg, lTitre"},
      {"dynamic", Bytes(kDynamic), ConfigLikeText()},
      {"mixed", Bytes(kMixed), "abcabcabcabcstored!"},
      {"long codes", Bytes(kLongCodes), "ABCDEFGHIJKLMNOONMLKJIHGFEDCBA"},
  };
}

std::filesystem::path AssetsFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

std::string ReadAsset(const char* name) {
  std::ifstream in(AssetsFolder() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A zlib stream holding `data` in one stored block.
std::string StoredStream(std::string_view data) {
  std::string out = "\x78\x01\x01";
  const auto size = static_cast<std::uint16_t>(data.size());
  out += static_cast<char>(size & 0xFF);
  out += static_cast<char>(size >> 8);
  out += static_cast<char>(~size & 0xFF);
  out += static_cast<char>((~size >> 8) & 0xFF);
  out += data;
  const std::uint32_t sum = Adler32({reinterpret_cast<const std::uint8_t*>(data.data()), data.size()});
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((sum >> shift) & 0xFF);
  return out;
}

std::string Le32(std::uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::string PackedHeader(std::uint32_t width, std::uint32_t height) { return "SKZ1" + Le32(width) + Le32(height); }

}  // namespace

TEST(Inflate, DecodesStreamsMadeByZlib) {
  for (const Vector& v : Vectors()) {
    EXPECT_EQ(Inflate(v.stream, v.plain.size()), v.plain) << v.name;
    EXPECT_EQ(Inflate(v.stream, v.plain.size() + 100), v.plain) << v.name << ", with room to spare";
  }
}

TEST(Inflate, KnowsAdler32) {
  const std::string_view wiki = "Wikipedia";
  EXPECT_EQ(Adler32({reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()}), 0x11E60398u);
  EXPECT_EQ(Adler32({}), 1u);
  // Long enough for the sums to be reduced several times.
  const std::vector<std::uint8_t> ones(100000, 0xFF);
  EXPECT_EQ(Adler32(ones), 0x149A302Cu);
}

TEST(Inflate, RefusesOutputLargerThanItsRoom) {
  for (const Vector& v : Vectors()) EXPECT_EQ(Inflate(v.stream, v.plain.size() - 1), "<rejected>") << v.name;
  EXPECT_EQ(Inflate(Bytes(kFixed), 0), "<rejected>");
}

TEST(Inflate, RefusesEveryCutOfAStream) {
  for (const Vector& v : Vectors())
    for (std::size_t size = 0; size < v.stream.size(); ++size)
      EXPECT_EQ(Inflate(v.stream.substr(0, size), 1000), "<rejected>") << v.name << " cut to " << size << " bytes";
}

TEST(Inflate, RefusesDamagedBytes) {
  // zlib refuses each of these changes too (checked when the vectors were made).
  for (const Vector& v : Vectors()) {
    for (std::size_t at = 0; at < v.stream.size(); ++at) {
      for (const unsigned char mask : {0x01, 0x55}) {
        std::string damaged(v.stream);
        damaged[at] = static_cast<char>(damaged[at] ^ mask);
        EXPECT_EQ(Inflate(damaged, 1000), "<rejected>") << v.name << ", byte " << at << " ^ " << int{mask};
      }
    }
  }
}

TEST(Inflate, RefusesBadHeadersAndBlocks) {
  const struct {
    const char* what;
    std::string stream;
  } cases[] = {
      {"empty", ""},
      {"header only", "\x78\x01"},
      {"method 7", std::string("\x77\x01", 2) + std::string(Bytes(kFixed).substr(2))},
      {"window of 64 KiB", std::string("\x88\x1c", 2) + std::string(Bytes(kFixed).substr(2))},
      {"header check", std::string("\x78\x02", 2) + std::string(Bytes(kFixed).substr(2))},
      {"preset dictionary", std::string("\x78\x20\x00\x00\x00\x01", 6) + std::string(Bytes(kFixed).substr(2))},
      {"block type 3", std::string("\x78\x01\x07\x00\x00\x00\x00\x01", 8)},
      {"stored length and its complement differ", std::string("\x78\x01\x01\x01\x00\x00\xff\x41\x00\x42\x00\x42", 12)},
      {"distance before the start", std::string(Bytes(kTooFarBack))},
      // A dynamic header with 287 literal codes (the largest is 285).
      {"too many literal codes", std::string("\x78\x01\xf5\x00", 4) + std::string(40, '\0')},
      // A dynamic block whose code-length code is all zeros: the first length cannot be read.
      {"no code-length code", std::string("\x78\x01\x05\x00\x00\x00\x00\x00\x00", 9) + std::string(40, '\0')},
  };
  for (const auto& c : cases) EXPECT_EQ(Inflate(c.stream, 1000), "<rejected>") << c.what;
}

TEST(Inflate, IgnoresBytesAfterTheChecksum) {
  const std::string stream = std::string(Bytes(kFixed)) + "trailing";
  EXPECT_EQ(Inflate(stream, 100), "lProg lProg lProg lProg, lTitre");
}

TEST(PackedSkin, TheEmbeddedArtworkIsTheCommittedPicture) {
  const std::string packed = ReadAsset("skin.z");
  const std::string bmp = ReadAsset("skin.bmp");
  const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
  const std::optional<BmpInfo> info = ReadBmpInfo(bmp);
  ASSERT_TRUE(size.has_value()) << "assets/skin.z is missing or has no header";
  ASSERT_TRUE(info.has_value()) << "assets/skin.bmp is missing or no BMP";
  EXPECT_EQ(size->width, info->width);
  EXPECT_EQ(size->height, info->height);

  std::vector<std::uint8_t> pixels(SkinStride(size->width) * static_cast<std::size_t>(size->height));
  ASSERT_TRUE(UnpackSkin(packed, pixels));
  ASSERT_EQ(bmp.size(), info->pixelOffset + pixels.size());
  std::size_t first = 0;
  while (first < pixels.size() && pixels[first] == static_cast<std::uint8_t>(bmp[info->pixelOffset + first])) ++first;
  EXPECT_EQ(first, pixels.size()) << "first differing byte of the pixel array";
}

TEST(PackedSkin, UndoesTheRowDifferences) {
  // 2 x 2 pixels, 8-byte rows (2 bytes of padding); the second row is stored
  // as its difference from the first, wrapping below zero.
  const std::string first("\x01\x02\x03\x04\x05\x06\x00\x00", 8);
  const std::string second = std::string("\x10\x10\x10\xff\x00\x01\x00\x00", 8);
  const std::string packed = PackedHeader(2, 2) + StoredStream(first + second);
  const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, 2);
  EXPECT_EQ(size->height, 2);
  EXPECT_EQ(SkinStride(2), 8u);

  std::vector<std::uint8_t> pixels(16);
  ASSERT_TRUE(UnpackSkin(packed, pixels));
  const std::vector<std::uint8_t> expected = {1, 2, 3, 4, 5, 6, 0, 0, 0x11, 0x12, 0x13, 0x03, 0x05, 0x07, 0, 0};
  EXPECT_EQ(pixels, expected);
}

TEST(PackedSkin, RefusesBadPacks) {
  const std::string rows(16, '\x7f');
  const struct {
    const char* what;
    std::string packed;
    std::size_t room;
  } cases[] = {
      {"no magic", "SKZ2" + Le32(2) + Le32(2) + StoredStream(rows), 16},
      {"header cut short", "SKZ1" + Le32(2), 16},
      {"zero width", PackedHeader(0, 2) + StoredStream(rows), 16},
      {"zero height", PackedHeader(2, 0) + StoredStream(rows), 16},
      {"wider than a skin may be", PackedHeader(4097, 1) + StoredStream(rows), 16},
      {"negative as stored", PackedHeader(0xFFFFFFFE, 2) + StoredStream(rows), 16},
      {"fewer rows than announced", PackedHeader(2, 3) + StoredStream(rows), 24},
      {"more rows than announced", PackedHeader(2, 1) + StoredStream(rows), 8},
      {"room that does not match the size", PackedHeader(2, 2) + StoredStream(rows), 20},
      {"damaged stream", PackedHeader(2, 2) + StoredStream(rows).substr(0, 20), 16},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> pixels(c.room);
    EXPECT_FALSE(UnpackSkin(c.packed, pixels)) << c.what;
  }
}
