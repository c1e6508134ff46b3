#include "check/BuiltInWords.h"

namespace {

constexpr char kPackedWords[] = {
#include "PackedWordsBytes.inc"
};

}  // namespace

BuiltInWords::BuiltInWords(std::string_view language)
    : unpacked_(language == OwnWords::French().Language()
                    ? nullptr
                    : OwnWords::Unpack(std::string_view(kPackedWords, sizeof kPackedWords), language)) {}
