#include "platform/BmpInfo.h"

#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = 14;

// Little-endian fields, read byte by byte so that nothing depends on the
// host's byte order or alignment.
std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
}
std::uint32_t U32(std::string_view b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
std::int32_t I32(std::string_view b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

bool KnownInfoHeaderSize(std::uint32_t size) {
  switch (size) {
    case 12:   // BITMAPCOREHEADER
    case 40:   // BITMAPINFOHEADER
    case 52:   // with RGB masks
    case 56:   // with RGBA masks
    case 64:   // OS/2 2.x
    case 108:  // BITMAPV4HEADER
    case 124:  // BITMAPV5HEADER
      return true;
    default:
      return false;
  }
}

// Whether the pixel rows the headers announce fit in the file. Rows are
// padded to 4 bytes; the sums are done in 64 bits so no header can wrap them.
bool PixelsFit(const BmpInfo& info, std::size_t fileSize) {
  const bool uncompressed = info.compression == static_cast<std::uint32_t>(BmpCompression::Rgb) ||
                            info.compression == static_cast<std::uint32_t>(BmpCompression::BitFields);
  if (!uncompressed || info.width <= 0 || info.height == 0 || info.bitsPerPixel == 0) return false;
  const std::uint64_t rows = info.height < 0 ? 0 - static_cast<std::int64_t>(info.height) : info.height;
  const std::uint64_t stride = (static_cast<std::uint64_t>(info.width) * info.bitsPerPixel + 31) / 32 * 4;
  return info.pixelOffset + stride * rows <= fileSize;
}

}  // namespace

std::optional<BmpInfo> ReadBmpInfo(std::string_view bytes) {
  if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  BmpInfo info;
  info.pixelOffset = U32(bytes, 10);
  info.headerSize = U32(bytes, kFileHeaderSize);
  if (!KnownInfoHeaderSize(info.headerSize) || bytes.size() < kFileHeaderSize + info.headerSize) return std::nullopt;

  const std::size_t h = kFileHeaderSize;
  std::uint32_t planes = 0;
  if (info.headerSize == 12) {
    info.width = static_cast<std::int32_t>(U16(bytes, h + 4));
    info.height = static_cast<std::int32_t>(U16(bytes, h + 6));
    planes = U16(bytes, h + 8);
    info.bitsPerPixel = static_cast<std::uint16_t>(U16(bytes, h + 10));
    info.compression = static_cast<std::uint32_t>(BmpCompression::Rgb);
  } else {
    info.width = I32(bytes, h + 4);
    info.height = I32(bytes, h + 8);
    planes = U16(bytes, h + 12);
    info.bitsPerPixel = static_cast<std::uint16_t>(U16(bytes, h + 14));
    info.compression = U32(bytes, h + 16);
  }
  if (planes != 1 || info.pixelOffset < kFileHeaderSize + info.headerSize) return std::nullopt;
  info.pixelsComplete = PixelsFit(info, bytes.size());
  return info;
}

SkinVerdict JudgeSkin(std::string_view bytes) {
  const std::optional<BmpInfo> info = ReadBmpInfo(bytes);
  if (!info) return SkinVerdict::NotBmp;
  if (info->bitsPerPixel != 24 || info->compression != static_cast<std::uint32_t>(BmpCompression::Rgb))
    return SkinVerdict::NotUncompressed24Bit;
  // The most negative height has no positive counterpart: no real file has it.
  if (info->width <= 0 || info->height == 0 || info->height == std::numeric_limits<std::int32_t>::min())
    return SkinVerdict::BadSize;
  const std::int32_t rows = info->height < 0 ? -info->height : info->height;
  if (info->width > kMaxSkinSide || rows > kMaxSkinSide) return SkinVerdict::TooBig;
  if (!info->pixelsComplete) return SkinVerdict::Truncated;
  return SkinVerdict::Usable;
}

std::optional<Color> SkinPixel(std::string_view bytes, const BmpInfo& info, int x, int y) {
  const std::int64_t rows = info.height < 0 ? -static_cast<std::int64_t>(info.height) : info.height;
  if (x < 0 || y < 0 || x >= info.width || y >= rows) return std::nullopt;
  const std::uint64_t stride = (static_cast<std::uint64_t>(info.width) * 3 + 3) / 4 * 4;
  const std::uint64_t row = info.height < 0 ? y : rows - 1 - y;  // bottom-up unless the height is negative
  const std::uint64_t at = info.pixelOffset + row * stride + static_cast<std::uint64_t>(x) * 3;
  if (at + 3 > bytes.size()) return std::nullopt;
  // Stored blue, green, red.
  return Color{static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
               static_cast<std::uint8_t>(bytes[at])};
}
