// The launcher's own words (messages, tips, captions, the log's lines) in
// the language of the run: one table per language, French the reference
// (platform/OwnWordList.h), the others unpacked from assets/words.z.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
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
  using Texts = std::array<std::string_view, kWordCount>;

  // Today's French, as every menu without languages shows it.
  static const OwnWords& French() { return kFrench; }

  // Latin-1 text.
  std::string_view Pattern(Word word) const { return texts_[static_cast<std::size_t>(word)]; }
  // The word with its "%1".."%9" filled in.
  std::wstring Fill(Word word, std::initializer_list<text::TextPart> parts) const {
    return text::Fill(Pattern(word), parts);
  }
  std::wstring operator[](Word word) const { return Fill(word, {}); }
  // The language the table is in ("fr", "en", "de"...).
  std::string_view Language() const { return language_; }

  // The table of `language` in packed words (assets/words.z): nothing when
  // the stream holds no such language or is damaged.
  static std::unique_ptr<OwnWords> Unpack(std::string_view packed, std::string_view language);

  OwnWords(const OwnWords&) = delete;
  OwnWords& operator=(const OwnWords&) = delete;

private:
  constexpr OwnWords(std::string_view language, const Texts& texts) : language_(language), texts_(texts) {}
  // A constant, made before main without code: a static in a function would
  // bring the runtime's thread-safe guards (and the posix thread library)
  // into launcher.exe.
  static const OwnWords kFrench;

  std::string_view language_;
  Texts texts_;
  // The unpacked texts, each ending in a NUL, which texts_ points into;
  // none for French, whose texts are the program's own.
  std::unique_ptr<const std::string> storage_;
};

// The languages the launcher speaks besides French, which are packed in
// assets/words.z; any other language gets the English words.
inline constexpr std::array<std::string_view, 6> kTranslatedLanguages = {"en", "de", "es", "it", "nl", "pt"};
