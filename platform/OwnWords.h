// The launcher's own words (messages, tips, captions, the log's lines) in
// the language of the run: one table per language, French the reference
// (platform/OwnWordList.h), the others unpacked from assets/words.z.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Text.h"

enum class Word : unsigned char {
#define OWN_WORD(name, text) name,
#include "platform/OwnWordList.h"
#undef OWN_WORD
};

inline constexpr std::size_t kWordCount = 0
#define OWN_WORD(name, text) +1
#include "platform/OwnWordList.h"
#undef OWN_WORD
    ;

class OwnWords {
public:
  // Today's French, as every menu without languages shows it.
  static const OwnWords& French();

  // Latin-1 text.
  std::string_view Pattern(Word word) const { return texts_[static_cast<std::size_t>(word)]; }
  // The word with its "%1".."%9" filled in.
  std::wstring Fill(Word word, std::initializer_list<text::TextPart> parts) const {
    return text::Fill(Pattern(word), parts);
  }
  std::wstring operator[](Word word) const { return Fill(word, {}); }
  // The language the table is in ("fr", "en", "de"...).
  const std::string& Language() const { return language_; }

  // The table of `language` in packed words (assets/words.z): nothing when
  // the stream holds no such language or is damaged.
  static std::optional<OwnWords> Unpack(std::string_view packed, std::string_view language);

  OwnWords(const OwnWords& other) { *this = other; }
  OwnWords& operator=(const OwnWords& other);

private:
  OwnWords() = default;
  std::string language_;
  // The texts, each ending in a NUL; texts_ points into it.
  std::string storage_;
  std::array<std::string_view, kWordCount> texts_{};
  void Index();
};

// The languages the launcher speaks besides French, which are packed in
// assets/words.z; any other language gets the English words.
inline constexpr std::array<std::string_view, 6> kTranslatedLanguages = {"en", "de", "es", "it", "nl", "pt"};
