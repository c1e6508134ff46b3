#include "platform/Inflate.h"

// next_in of a const stream.
#define ZLIB_CONST
#include <zlib.h>

#include <vector>

bool ZlibHeaderOk(std::string_view stream) {
  if (stream.size() < 2) return false;
  const unsigned cmf = static_cast<unsigned char>(stream[0]), flg = static_cast<unsigned char>(stream[1]);
  return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (flg & 0x20) == 0 && (cmf * 256 + flg) % 31 == 0;
}

namespace {

unsigned NoMoreInput(void*, z_const unsigned char**) { return 0; }

struct Output {
  std::string bytes;
  std::size_t limit = 0;
};

// Nonzero stops the decoding: the stream holds more than the limit.
int Append(void* to, unsigned char* data, unsigned length) {
  auto& out = *static_cast<Output*>(to);
  if (length > out.limit - out.bytes.size()) return 1;
  out.bytes.append(reinterpret_cast<const char*>(data), length);
  return 0;
}

}  // namespace

std::optional<std::uint32_t> InflateStream(std::string_view stream, TakeBytes take, void* to) {
  if (!ZlibHeaderOk(stream)) return std::nullopt;
  std::vector<unsigned char> window(1u << 15);
  z_stream z{};
  if (inflateBackInit(&z, 15, window.data()) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<z_const Bytef*>(stream.data() + 2);
  z.avail_in = static_cast<uInt>(stream.size() - 2);
  const int result = inflateBack(&z, &NoMoreInput, nullptr, take, to);
  const std::size_t left = z.next_in ? z.avail_in : 0;
  const unsigned char* trailer = z.next_in;
  inflateBackEnd(&z);
  if (result != Z_STREAM_END || left < 4) return std::nullopt;
  return static_cast<std::uint32_t>(trailer[0]) << 24 | static_cast<std::uint32_t>(trailer[1]) << 16 |
         static_cast<std::uint32_t>(trailer[2]) << 8 | trailer[3];
}

std::optional<std::string> InflateZlib(std::string_view stream, std::size_t limit) {
  Output out{{}, limit};
  const std::optional<std::uint32_t> expected = InflateStream(stream, &Append, &out);
  if (!expected) return std::nullopt;
  Adler32 sum;
  sum.Add({reinterpret_cast<const std::uint8_t*>(out.bytes.data()), out.bytes.size()});
  if (sum.Value() != *expected) return std::nullopt;
  return std::move(out.bytes);
}
