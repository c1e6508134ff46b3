// A small zlib (deflate) decoder for the artwork packed into launcher.exe:
// stored, fixed and dynamic Huffman blocks, no preset dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Decodes the zlib stream `in` into `out`, whose size bounds the output.
// Returns the number of bytes written, or nothing when the stream is corrupt
// or cut short, decodes to more than `out` holds, or fails its Adler-32.
// Bytes after the checksum are ignored.
std::optional<std::size_t> InflateZlib(std::string_view in, std::span<std::uint8_t> out);

// The Adler-32 checksum zlib streams end with.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
