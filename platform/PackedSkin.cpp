#include "platform/PackedSkin.h"

// next_in of a const stream.
#define ZLIB_CONST
#include <zlib.h>

#include <cstring>
#include <vector>

#include "platform/BmpInfo.h"

namespace {

constexpr std::string_view kMagic = "SKZ1";
constexpr std::size_t kHeaderSize = 12;

// The zlib header: deflate with a window of at most 32 KB, no preset
// dictionary, and its check bits right.
bool ZlibHeaderOk(std::string_view stream) {
  if (stream.size() < 2) return false;
  const unsigned cmf = static_cast<unsigned char>(stream[0]), flg = static_cast<unsigned char>(stream[1]);
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (flg & 0x20) == 0 && (cmf * 256 + flg) % 31 == 0;
}

struct Unpacked {
  std::span<std::uint8_t> pixels;
  std::size_t filled = 0;
};

unsigned NoMoreInput(void*, z_const unsigned char**) { return 0; }

// Nonzero stops the decoding: the stream holds more than the rows announced.
int TakeOutput(void* to, unsigned char* data, unsigned length) {
  auto& out = *static_cast<Unpacked*>(to);
  if (length > out.pixels.size() - out.filled) return 1;
  std::memcpy(out.pixels.data() + out.filled, data, length);
  out.filled += length;
  return 0;
}

// Decodes the zlib stream into `pixels`, which it must fill exactly, and
// checks its Adler-32. zlib's inflateBack does the decoding: it needs no
// gzip support, which keeps launcher.exe some 16 KB smaller than uncompress.
bool Inflate(std::string_view stream, std::span<std::uint8_t> pixels) {
  if (!ZlibHeaderOk(stream)) return false;
  std::vector<unsigned char> window(1u << 15);
  z_stream z{};
  if (inflateBackInit(&z, 15, window.data()) != Z_OK) return false;
  z.next_in = reinterpret_cast<z_const Bytef*>(stream.data() + 2);
  z.avail_in = static_cast<uInt>(stream.size() - 2);
  Unpacked out{pixels};
  const int result = inflateBack(&z, &NoMoreInput, nullptr, &TakeOutput, &out);
  const std::size_t left = z.next_in ? z.avail_in : 0;
  const unsigned char* trailer = z.next_in;
  inflateBackEnd(&z);
  if (result != Z_STREAM_END || out.filled != pixels.size() || left < 4) return false;
  const uLong expected = static_cast<uLong>(trailer[0]) << 24 | static_cast<uLong>(trailer[1]) << 16 |
                         static_cast<uLong>(trailer[2]) << 8 | trailer[3];
  return adler32(adler32(0, nullptr, 0), pixels.data(), static_cast<uInt>(pixels.size())) == expected;
}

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
  if (!Inflate(packed.substr(kHeaderSize), pixels)) return false;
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
