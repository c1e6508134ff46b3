#include "platform/RunLanguage.h"

#include <algorithm>

#include "platform/OwnWords.h"
#include "platform/Text.h"

namespace {

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
constexpr std::size_t kLongestTag = 35;

// Not a static in a function: its guard would bring the thread library in.
const RunLanguage kNoLanguage;

}  // namespace

const RunLanguage& RunLanguage::None() { return kNoLanguage; }

std::wstring RunLanguage::Primary() const { return tag.substr(0, tag.find(L'-')); }

std::optional<std::wstring> LanguageTag(std::wstring_view written) {
  std::wstring tag = text::Trim(written);
  if (tag.empty() || tag.size() > kLongestTag) return std::nullopt;
  // Each part in turn: its start and length; the first is the language.
  std::size_t start = 0;
  for (std::size_t i = 0; i <= tag.size(); ++i) {
    if (i < tag.size() && tag[i] != L'-' && tag[i] != L'_') {
      if (!IsLetter(tag[i]) && (start == 0 || !IsDigit(tag[i]))) return std::nullopt;
      continue;
    }
    const std::size_t length = i - start;
    if (start == 0 ? length < 2 || length > 3 : length == 0) return std::nullopt;
    for (std::size_t j = start; j < i; ++j) {
      const bool capital = start > 0 && (length == 2 || (length == 4 && j == start));
      if (IsLetter(tag[j])) tag[j] = static_cast<wchar_t>(capital ? tag[j] & ~0x20 : tag[j] | 0x20);
    }
    if (i < tag.size()) tag[i] = L'-';
    start = i + 1;
  }
  return tag;
}

RunLanguage ChooseRunLanguage(const std::optional<std::wstring>& switchTag, std::wstring_view langue,
                              std::wstring_view windows) {
  if (switchTag)
    if (auto tag = LanguageTag(*switchTag)) return {std::move(*tag), true};
  if (auto tag = LanguageTag(langue)) return {std::move(*tag), true};
  if (auto tag = LanguageTag(windows)) return {std::move(*tag), false};
  return {};
}

bool IsTextKey(std::wstring_view key) {
  for (const wchar_t* name : kTextKeys)
    if (text::SameTextAZ(key, name)) return true;
  return false;
}

KeyVariants VariantsOf(std::wstring_view key, const RunLanguage& language) {
  KeyVariants variants;
  if (!language.tag.empty() && IsTextKey(key)) {
    variants.names[variants.count++] = text::Fill("%1.%2", {key, language.tag});
    const std::wstring primary = language.Primary();
    if (primary != language.tag) variants.names[variants.count++] = text::Fill("%1.%2", {key, primary});
  }
  variants.names[variants.count++] = std::wstring(key);
  return variants;
}

std::optional<std::wstring> VariantTagOf(std::wstring_view keyName) {
  const std::size_t dot = keyName.find(L'.');
  if (dot == std::wstring_view::npos || !IsTextKey(keyName.substr(0, dot))) return std::nullopt;
  return LanguageTag(keyName.substr(dot + 1));
}

bool IsVariantKey(std::wstring_view keyName) { return VariantTagOf(keyName).has_value(); }

bool MenuAsksForLanguages(std::wstring_view langue, bool namesVariants) {
  return namesVariants || LanguageTag(langue).has_value();
}

std::string_view OwnWordsLanguage(const RunLanguage& language, bool menuAsks) {
  const std::wstring primary = language.Primary();  // in small letters
  const auto is = [&](std::string_view known) {
    return std::equal(primary.begin(), primary.end(), known.begin(), known.end());
  };
  const std::string_view french = OwnWords::French().Language();
  if (primary.empty() || !menuAsks || is(french)) return french;
  for (const std::string_view known : kTranslatedLanguages)
    if (is(known)) return known;
  return kTranslatedLanguages[0];  // English for any other language
}
