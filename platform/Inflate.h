// Inflating the zlib streams launcher.exe carries (the artwork, the words).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The zlib header: deflate with a window of at most 32 KB, no preset
// dictionary, and its check bits right.
bool ZlibHeaderOk(std::string_view stream);

// Decodes a whole zlib stream with zlib's inflateBack (it needs no gzip
// support, which keeps launcher.exe some 16 KB smaller than uncompress),
// handing the bytes to `take`, which stops it by returning nonzero. The
// Adler-32 the stream's trailer holds, for the caller to compare with what
// it took; nothing when the stream is damaged or `take` stopped it.
using TakeBytes = int (*)(void* to, unsigned char* data, unsigned length);
std::optional<std::uint32_t> InflateStream(std::string_view stream, TakeBytes take, void* to);

// The Adler-32 of bytes added in turn, summed here rather than by zlib's
// adler32, whose unrolled loops cost launcher.exe 2 KB. The sums are reduced
// every 5552 bytes, the most that cannot overflow 32 bits.
class Adler32 {
public:
  void Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
      a_ += byte;
      b_ += a_;
      if (++pending_ == 5552) a_ %= kBase, b_ %= kBase, pending_ = 0;
    }
  }
  std::uint32_t Value() const { return (b_ % kBase) << 16 | (a_ % kBase); }

private:
  static constexpr std::uint32_t kBase = 65521;
  std::uint32_t a_ = 1, b_ = 0, pending_ = 0;
};

// The bytes a whole zlib stream holds, its Adler-32 checked; nothing when
// the stream is damaged or holds more than `limit` bytes.
std::optional<std::string> InflateZlib(std::string_view stream, std::size_t limit);
