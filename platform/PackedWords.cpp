// Apart from the French table: launcher-check, which speaks French only,
// links no zlib.
#include "platform/Inflate.h"
#include "platform/OwnWords.h"

namespace {

constexpr std::string_view kMagic = "WDZ1";

}  // namespace

// The packed words: "WDZ1", then a zlib stream of, for each language, its
// tag and its texts in the order of OwnWordList.h, each ending in a NUL.
std::optional<OwnWords> OwnWords::Unpack(std::string_view packed, std::string_view language) {
  if (packed.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  const std::optional<std::string> all = InflateZlib(packed.substr(kMagic.size()), 1u << 20);
  if (!all) return std::nullopt;
  std::size_t at = 0;
  while (at < all->size()) {
    const std::size_t tagEnd = all->find('\0', at);
    if (tagEnd == std::string::npos) return std::nullopt;
    const std::string_view tag = std::string_view(*all).substr(at, tagEnd - at);
    std::size_t end = tagEnd + 1;
    for (std::size_t i = 0; i < kWordCount; ++i) {
      end = all->find('\0', end);
      if (end == std::string::npos) return std::nullopt;
      ++end;
    }
    if (tag == language) {
      OwnWords words;
      words.language_ = std::string(tag);
      words.storage_ = all->substr(tagEnd + 1, end - tagEnd - 1);
      words.Index();
      return words;
    }
    at = end;
  }
  return std::nullopt;
}
