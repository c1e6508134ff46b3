// Apart from the French table: launcher-check, which speaks French only,
// links no zlib.
#include "platform/Inflate.h"
#include "platform/OwnWords.h"

namespace {

constexpr std::string_view kMagic = "WDZ1";

}  // namespace

// The packed words: "WDZ1", then a zlib stream of, for each language, its
// tag and its texts in the order of OwnWordList.h, each ending in a NUL.
std::unique_ptr<OwnWords> OwnWords::Unpack(std::string_view packed, std::string_view language) {
  if (packed.substr(0, kMagic.size()) != kMagic) return nullptr;
  std::optional<std::string> all = InflateZlib(packed.substr(kMagic.size()), 1u << 20);
  if (!all) return nullptr;
  // The texts point into the inflated bytes, which the table keeps.
  std::unique_ptr<OwnWords> words(new OwnWords({}, {}));
  words->storage_ = std::make_unique<const std::string>(std::move(*all));
  const std::string_view bytes = *words->storage_;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t tagEnd = bytes.find('\0', at);
    if (tagEnd == std::string_view::npos) return nullptr;
    words->language_ = bytes.substr(at, tagEnd - at);
    at = tagEnd + 1;
    for (std::string_view& text : words->texts_) {
      const std::size_t end = bytes.find('\0', at);
      if (end == std::string_view::npos) return nullptr;
      text = bytes.substr(at, end - at);
      at = end + 1;
    }
    if (words->language_ == language) return words;
  }
  return nullptr;
}
