#include "platform/Inflate.h"

#include <array>
#include <cstring>

namespace {

constexpr int kMaxBits = 15;
// Codes up to this long resolve in one table look-up; the longer ones, rare
// by construction, are walked length by length.
constexpr int kFastBits = 10;
constexpr int kSymbolBits = 9;
constexpr std::uint16_t kSymbolMask = (1 << kSymbolBits) - 1;

constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                             193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the code lengths of its code-length code.
constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Bits are taken from the low end, as deflate packs them. Past the end of
// the input the reader supplies zero bytes and counts them: the stream is
// cut short once any of those is actually used (see Truncated).
class BitReader {
public:
  BitReader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}

  // At least 25 bits in the buffer afterwards.
  void Refill() {
    while (count_ <= 24) {
      std::uint32_t byte = 0;
      if (at_ < end_)
        byte = *at_++;
      else
        ++padding_;
      buffer_ |= byte << count_;
      count_ += 8;
    }
  }
  std::uint32_t Peek() const { return buffer_; }
  void Drop(int bits) {
    buffer_ >>= bits;
    count_ -= bits;
  }
  // Up to 24 bits.
  std::uint32_t Take(int bits) {
    Refill();
    const std::uint32_t value = buffer_ & ((1u << bits) - 1);
    Drop(bits);
    return value;
  }
  // Skips to the next byte boundary of the stream.
  void AlignToByte() { Drop(count_ & 7); }
  // Whole bytes still in the buffer, and the next of them (no refill).
  int BufferedBytes() const { return count_ / 8; }
  std::uint8_t PopByte() {
    const auto byte = static_cast<std::uint8_t>(buffer_);
    Drop(8);
    return byte;
  }
  bool Truncated() const { return padding_ * 8 > static_cast<std::size_t>(count_); }

  // The input not yet read into the buffer; only valid with an empty buffer.
  std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
  const std::uint8_t* At() const { return at_; }
  void Skip(std::size_t bytes) { at_ += bytes; }

private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
  std::size_t padding_ = 0;
};

// A canonical Huffman code.
class Huffman {
public:
  // False for an over-subscribed set of lengths, and for an incomplete one
  // unless it is a single one-bit code (a block may use one distance only);
  // the code-length code must be complete. A set with no code at all builds,
  // and fails when a symbol is decoded with it.
  bool Build(const std::uint8_t* lengths, int symbols, bool codeLengthCode = false) {
    count_.fill(0);
    for (int s = 0; s < symbols; ++s) ++count_[lengths[s]];
    count_[0] = 0;
    int left = 1, longest = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      left = (left << 1) - count_[len];
      if (left < 0) return false;
      if (count_[len]) longest = len;
    }
    if (left > 0 && longest > 0 && (codeLengthCode || longest != 1)) return false;
    std::array<std::uint16_t, kMaxBits + 2> offset{};
    for (int len = 1; len <= kMaxBits; ++len) offset[len + 1] = offset[len] + count_[len];
    for (int s = 0; s < symbols; ++s)
      if (lengths[s]) symbol_[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);

    fast_.fill(0);
    int code = 0, index = 0;
    for (int len = 1; len <= kFastBits; ++len, code <<= 1) {
      for (int k = 0; k < count_[len]; ++k, ++code) {
        // Codes are sent from their top bit: the table is indexed by the reversed code.
        int reversed = 0;
        for (int b = 0; b < len; ++b) reversed |= ((code >> b) & 1) << (len - 1 - b);
        const auto entry = static_cast<std::uint16_t>(len << kSymbolBits | symbol_[index++]);
        for (int fill = reversed; fill < (1 << kFastBits); fill += 1 << len) fast_[fill] = entry;
      }
    }
    return true;
  }

  // The next symbol, or -1 for a pattern that is no code. The reader holds
  // at least 15 bits.
  int Decode(BitReader& bits) const {
    std::uint32_t pending = bits.Peek();
    const std::uint16_t entry = fast_[pending & ((1u << kFastBits) - 1)];
    if (entry) {
      bits.Drop(entry >> kSymbolBits);
      return entry & kSymbolMask;
    }
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= kMaxBits; ++len) {
      code |= static_cast<int>(pending & 1);
      pending >>= 1;
      const int count = count_[len];
      if (code - first < count) {
        bits.Drop(len);
        return symbol_[index + code - first];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }

private:
  std::array<std::uint16_t, 1 << kFastBits> fast_;  // length << 9 | symbol; 0 for a longer code
  std::array<std::uint16_t, kMaxBits + 1> count_;
  std::array<std::uint16_t, 288> symbol_;
};

class Inflater {
public:
  Inflater(std::string_view in, std::span<std::uint8_t> out)
      : bits_(reinterpret_cast<const std::uint8_t*>(in.data()) + 2,
              reinterpret_cast<const std::uint8_t*>(in.data()) + in.size()),
        begin_(out.data()),
        at_(out.data()),
        end_(out.data() + out.size()) {}

  bool Run() {
    bool last = false;
    while (!last) {
      last = bits_.Take(1) != 0;
      bool ok = false;
      switch (bits_.Take(2)) {
        case 0: ok = Stored(); break;
        case 1: ok = Fixed(); break;
        case 2: ok = Dynamic(); break;
        default: return false;
      }
      if (!ok || bits_.Truncated()) return false;
    }
    bits_.AlignToByte();
    std::uint32_t expected = 0;
    for (int i = 0; i < 4; ++i) expected = expected << 8 | bits_.Take(8);
    return !bits_.Truncated() && expected == Adler32({begin_, Written()});
  }

  std::size_t Written() const { return static_cast<std::size_t>(at_ - begin_); }

private:
  bool Stored() {
    bits_.AlignToByte();
    const std::uint32_t length = bits_.Take(16);
    if ((bits_.Take(16) ^ 0xFFFFu) != length) return false;
    if (length > static_cast<std::size_t>(end_ - at_)) return false;
    std::uint32_t left = length;
    // What the bit buffer already holds first, then straight from the input.
    while (left && bits_.BufferedBytes()) {
      *at_++ = bits_.PopByte();
      --left;
    }
    if (bits_.Truncated() || left > bits_.Left()) return false;
    std::memcpy(at_, bits_.At(), left);
    at_ += left;
    bits_.Skip(left);
    return true;
  }

  bool Fixed() {
    std::uint8_t lengths[288 + 32];
    std::memset(lengths, 8, 144);
    std::memset(lengths + 144, 9, 112);
    std::memset(lengths + 256, 7, 24);
    std::memset(lengths + 280, 8, 8);
    std::memset(lengths + 288, 5, 32);
    return literals_.Build(lengths, 288) && distances_.Build(lengths + 288, 32) && Codes();
  }

  bool Dynamic() {
    const int literalCount = static_cast<int>(bits_.Take(5)) + 257;
    const int distanceCount = static_cast<int>(bits_.Take(5)) + 1;
    const int codeLengthCount = static_cast<int>(bits_.Take(4)) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;

    std::uint8_t codeLengths[19] = {};
    for (int i = 0; i < codeLengthCount; ++i)
      codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits_.Take(3));
    if (!lengthCodes_.Build(codeLengths, 19, true)) return false;

    std::uint8_t lengths[286 + 30];

    const int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
      bits_.Refill();
      const int symbol = lengthCodes_.Decode(bits_);
      if (symbol < 0) return false;
      if (symbol < 16) {
        lengths[i++] = static_cast<std::uint8_t>(symbol);
        continue;
      }
      std::uint8_t value = 0;
      int repeat = 0;
      if (symbol == 16) {
        if (i == 0) return false;
        value = lengths[i - 1];
        repeat = 3 + static_cast<int>(bits_.Take(2));
      } else if (symbol == 17) {
        repeat = 3 + static_cast<int>(bits_.Take(3));
      } else {
        repeat = 11 + static_cast<int>(bits_.Take(7));
      }
      if (repeat > total - i) return false;
      while (repeat--) lengths[i++] = value;
    }
    // Without an end-of-block code the block could never end.
    if (lengths[256] == 0) return false;
    return literals_.Build(lengths, literalCount) && distances_.Build(lengths + literalCount, distanceCount) &&
           Codes();
  }

  // The literal and length/distance codes of a Huffman block, up to its end code.
  bool Codes() {
    for (;;) {
      bits_.Refill();
      int symbol = literals_.Decode(bits_);
      if (symbol < 256) {
        if (symbol < 0 || at_ == end_) return false;
        *at_++ = static_cast<std::uint8_t>(symbol);
        continue;
      }
      if (symbol == 256) return true;
      symbol -= 257;
      if (symbol >= 29) return false;
      const std::size_t length = kLengthBase[symbol] + bits_.Take(kLengthExtra[symbol]);

      bits_.Refill();
      const int code = distances_.Decode(bits_);
      if (code < 0 || code >= 30) return false;
      const std::size_t distance = kDistanceBase[code] + bits_.Take(kDistanceExtra[code]);
      if (distance > Written() || length > static_cast<std::size_t>(end_ - at_)) return false;

      if (distance == 1) {
        std::memset(at_, at_[-1], length);
      } else {
        // An overlapping copy repeats the last `distance` bytes: copied in
        // chunks that double, each taken from output already written.
        std::size_t done = 0;
        for (std::size_t step = distance; done < length; step *= 2) {
          const std::size_t n = step < length - done ? step : length - done;
          std::memcpy(at_ + done, at_ + done - step, n);
          done += n;
        }
      }
      at_ += length;
    }
  }

  BitReader bits_;
  std::uint8_t* begin_;
  std::uint8_t* at_;
  std::uint8_t* end_;
  Huffman lengthCodes_, literals_, distances_;
};

}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> bytes) {
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits.
  constexpr std::uint32_t kModulus = 65521;
  constexpr std::size_t kRun = 5552;
  std::uint32_t a = 1, b = 0;
  const std::uint8_t* at = bytes.data();
  std::size_t left = bytes.size();
  while (left) {
    std::size_t run = left < kRun ? left : kRun;
    left -= run;
    // Four bytes at a time: b gains 4a plus the bytes weighted 4, 3, 2, 1,
    // which is what four single steps give, with a shorter chain of sums.
    for (; run >= 4; run -= 4, at += 4) {
      b += 4 * a + 4u * at[0] + 3u * at[1] + 2u * at[2] + at[3];
      a += 0u + at[0] + at[1] + at[2] + at[3];
    }
    for (; run; --run) {
      a += *at++;
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return b << 16 | a;
}

std::optional<std::size_t> InflateZlib(std::string_view in, std::span<std::uint8_t> out) {
  if (in.size() < 2) return std::nullopt;
  const auto method = static_cast<std::uint8_t>(in[0]), flags = static_cast<std::uint8_t>(in[1]);
  // Deflate with a window of at most 32 KiB, a valid header check, no preset dictionary.
  if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20)) return std::nullopt;
  Inflater inflater(in, out);
  if (!inflater.Run()) return std::nullopt;
  return inflater.Written();
}
