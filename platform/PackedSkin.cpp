#include "platform/PackedSkin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/BmpInfo.h"
#include "platform/Inflate.h"

namespace {

constexpr std::string_view kMagic = "SKZ3";
constexpr std::size_t kHeaderSize = 12;

// The rows of the picture and which of them repeat the one before.
struct Rows {
  std::span<std::uint8_t> pixels;
  std::size_t stride = 0;
  std::string_view repeats;  // one bit per row
  bool Repeats(std::size_t row) const {
    return (static_cast<unsigned char>(repeats[row / 8]) >> (row % 8)) & 1u;
  }
  std::size_t Count() const { return pixels.size() / stride; }
};

// Where the inflated bytes go: the rows that do not repeat, in order.
struct Unpacked {
  const Rows& rows;
  std::size_t row = 0, offset = 0;  // the next byte's place
  // Past the rows that repeat, to the next one that is stored; false past
  // the last row.
  bool NextStored() {
    while (row < rows.Count() && rows.Repeats(row)) ++row;
    return row < rows.Count();
  }
};

// Nonzero stops the decoding: the stream holds more than the rows announced.
int TakeOutput(void* to, unsigned char* data, unsigned length) {
  auto& out = *static_cast<Unpacked*>(to);
  while (length > 0) {
    if (out.offset == 0 && !out.NextStored()) return 1;
    const std::size_t n = std::min<std::size_t>(length, out.rows.stride - out.offset);
    std::memcpy(out.rows.pixels.data() + out.row * out.rows.stride + out.offset, data, n);
    data += n;
    length -= static_cast<unsigned>(n);
    out.offset += n;
    if (out.offset == out.rows.stride) {
      out.offset = 0;
      ++out.row;
    }
  }
  return 0;
}

// The Adler-32 of the stored rows, in order: what the stream's trailer
// holds.
std::uint32_t StoredChecksum(const Rows& rows) {
  Adler32 sum;
  for (std::size_t row = 0; row < rows.Count(); ++row)
    if (!rows.Repeats(row)) sum.Add(rows.pixels.subspan(row * rows.stride, rows.stride));
  return sum.Value();
}

// Decodes the zlib stream into the stored rows, which it must fill exactly,
// and checks its Adler-32.
bool Inflate(std::string_view stream, const Rows& rows) {
  Unpacked out{rows};
  const std::optional<std::uint32_t> expected = InflateStream(stream, &TakeOutput, &out);
  if (!expected || out.offset != 0 || out.NextStored()) return false;
  return StoredChecksum(rows) == *expected;
}

// Of the left, upper and upper-left bytes, the one nearest to
// left + above - corner (ties to the left, then the upper).
int PaethPrediction(int left, int above, int corner) {
  const int guess = left + above - corner;
  const int toLeft = std::abs(guess - left), toAbove = std::abs(guess - above), toCorner = std::abs(guess - corner);
  if (toLeft <= toAbove && toLeft <= toCorner) return left;
  return toAbove <= toCorner ? above : corner;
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
  const std::size_t stride = SkinStride(size->width), height = static_cast<std::size_t>(size->height);
  const std::size_t mapSize = (height + 7) / 8;
  if (pixels.size() != stride * height || packed.size() < kHeaderSize + mapSize) return false;
  const Rows rows{pixels, stride, packed.substr(kHeaderSize, mapSize)};
  if (rows.Repeats(0)) return false;  // the first row has none before it
  if (!Inflate(packed.substr(kHeaderSize + mapSize), rows)) return false;
  // A repeated row is a copy of the one before; a stored one was kept as its
  // difference from the Paeth prediction (PNG's, three bytes to a pixel).
  for (std::size_t row = 0; row < height; ++row) {
    std::uint8_t* at = pixels.data() + row * stride;
    const std::uint8_t* before = row > 0 ? at - stride : nullptr;
    if (rows.Repeats(row)) {
      std::memcpy(at, before, stride);
      continue;
    }
    for (std::size_t i = 0; i < stride; ++i) {
      const int left = i >= 3 ? at[i - 3] : 0, above = before ? before[i] : 0;
      const int corner = before && i >= 3 ? before[i - 3] : 0;
      at[i] = static_cast<std::uint8_t>(at[i] + PaethPrediction(left, above, corner));
    }
  }
  return true;
}
