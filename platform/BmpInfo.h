// What a BMP file's headers say, read from its bytes alone, so that a skin can
// be judged before Windows is asked to load it (by the window's fallback to
// the built-in artwork, and by the configuration checker).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Color.h"

// Compression values of the info header (BI_RGB, BI_RLE8, ...).
enum class BmpCompression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5 };

struct BmpInfo {
  std::int32_t width = 0;
  // As stored: negative for a top-down bitmap.
  std::int32_t height = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t compression = 0;
  std::uint32_t headerSize = 0;   // of the info header: 12, 40, 52, 56, 64, 108 or 124
  std::uint32_t pixelOffset = 0;  // from the start of the file
  // True when the file holds the whole pixel array the headers announce
  // (only worked out for uncompressed bitmaps; false for the others).
  bool pixelsComplete = false;
};

// Nothing when the bytes are not a BMP: no "BM", a header cut short, an info
// header of unknown size, planes other than 1, or a pixel offset inside the
// headers.
std::optional<BmpInfo> ReadBmpInfo(std::string_view bytes);

// Why a bitmap cannot be a skin; Usable when it can.
enum class SkinVerdict {
  Usable,
  NotBmp,
  NotUncompressed24Bit,  // another depth, or compressed (RLE, bit fields, JPEG, PNG)
  BadSize,               // zero or negative width, zero height
  TooBig,                // wider or taller than kMaxSkinSide
  Truncated,             // the pixel array runs past the end of the file
};

// Sides beyond this are taken for a broken file rather than a window.
constexpr std::int32_t kMaxSkinSide = 4096;

// A skin is an uncompressed 24-bit BMP of 1..kMaxSkinSide pixels each way,
// bottom-up or top-down, whose pixels are all in the file.
SkinVerdict JudgeSkin(std::string_view bytes);

// The colour of pixel (x, y), y from the top, of a bitmap JudgeSkin calls
// usable; nothing outside the picture.
std::optional<Color> SkinPixel(std::string_view bytes, const BmpInfo& info, int x, int y);
