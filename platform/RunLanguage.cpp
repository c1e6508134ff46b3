#include "platform/RunLanguage.h"

#include "platform/OwnWords.h"
#include "platform/Text.h"

namespace {

bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
constexpr std::size_t kLongestTag = 35;

}  // namespace

const RunLanguage& RunLanguage::None() {
  static const RunLanguage none;
  return none;
}

std::wstring RunLanguage::Primary() const { return tag.substr(0, tag.find(L'-')); }

std::optional<std::wstring> LanguageTag(std::wstring_view written) {
  const std::wstring trimmed = text::Trim(written);
  if (trimmed.empty() || trimmed.size() > kLongestTag) return std::nullopt;
  std::wstring tag;
  std::size_t letters = 0;
  bool inPrimary = true;
  for (const wchar_t c : trimmed) {
    if (c == L'-' || c == L'_') {
      if (tag.empty() || tag.back() == L'-') return std::nullopt;
      inPrimary = false;
      tag += L'-';
    } else if (IsLetter(c) || (IsDigit(c) && !inPrimary)) {
      if (inPrimary) ++letters;
      tag += c;
    } else {
      return std::nullopt;
    }
  }
  if (letters < 2 || letters > 3 || tag.back() == L'-') return std::nullopt;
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
    const std::wstring dotted = std::wstring(key) + L'.';
    variants.names[variants.count++] = dotted + language.tag;
    const std::wstring primary = language.Primary();
    if (primary != language.tag) variants.names[variants.count++] = dotted + primary;
  }
  variants.names[variants.count++] = std::wstring(key);
  return variants;
}

std::optional<std::wstring> VariantTagOf(std::wstring_view keyName) {
  const std::size_t dot = keyName.find(L'.');
  if (dot == std::wstring_view::npos || !IsTextKey(keyName.substr(0, dot))) return std::nullopt;
  return LanguageTag(keyName.substr(dot + 1));
}

std::string OwnWordsLanguage(const RunLanguage& language, bool menuHasVariants, bool langueSet) {
  std::string primary;
  for (const wchar_t c : language.Primary()) primary += static_cast<char>(c >= L'A' && c <= L'Z' ? c + 32 : c);
  if (primary.empty() || primary == "fr" || !(menuHasVariants || langueSet)) return "fr";
  for (const std::string_view translated : kTranslatedLanguages)
    if (primary == translated) return primary;
  return "en";
}
