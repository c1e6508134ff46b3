// Inflating the zlib streams launcher.exe carries (the artwork, the words).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The zlib header: deflate with a window of at most 32 KB, no preset
// dictionary, and its check bits right.
bool ZlibHeaderOk(std::string_view stream);

// The bytes a whole zlib stream holds, its Adler-32 checked; nothing when
// the stream is damaged or holds more than `limit` bytes.
std::optional<std::string> InflateZlib(std::string_view stream, std::size_t limit);
