#include "platform/LanguageProfileReader.h"

namespace {

// No value can be this: values lose their control characters at both ends.
constexpr wchar_t kAbsent[] = L"\x01";

}  // namespace

int LanguageProfileReader::Present(const std::wstring& path, const std::wstring& section, const KeyVariants& variants) {
  return FirstPresent(variants, [&](const std::wstring& name) {
    return inner_.ReadString(path, section, name, kAbsent) != kAbsent;
  });
}

std::wstring LanguageProfileReader::ReadString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& fallback) {
  // The plain key last, with the caller's fallback: a menu without variants
  // reads exactly what it read before.
  const KeyVariants variants = VariantsOf(key, language_);
  return inner_.ReadString(path, section, variants.names[Present(path, section, variants)], fallback);
}

bool LanguageProfileReader::DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section,
                                                const std::wstring& key) {
  const KeyVariants variants = VariantsOf(key, language_);
  return inner_.DroppedDoubleQuotes(path, section, variants.names[Present(path, section, variants)]);
}
