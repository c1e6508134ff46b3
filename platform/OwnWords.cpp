#include "platform/OwnWords.h"

namespace {

// The French texts one after the other, each ending in a NUL, the way the
// packed languages are laid out.
constexpr char kFrench[] =
#define OWN_WORD(name, text) text "\0"
#include "platform/OwnWordList.h"
#undef OWN_WORD
    ;

}  // namespace

OwnWords& OwnWords::operator=(const OwnWords& other) {
  if (this == &other) return *this;
  language_ = other.language_;
  storage_ = other.storage_;
  Index();
  return *this;
}

void OwnWords::Index() {
  std::size_t at = 0;
  for (std::string_view& text : texts_) {
    const std::size_t end = storage_.find('\0', at);
    text = std::string_view(storage_).substr(at, end - at);
    at = end + 1;
  }
}

const OwnWords& OwnWords::French() {
  static const OwnWords french = [] {
    OwnWords words;
    words.language_ = "fr";
    words.storage_.assign(kFrench, sizeof kFrench - 1);
    words.Index();
    return words;
  }();
  return french;
}
