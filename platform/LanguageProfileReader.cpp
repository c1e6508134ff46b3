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

std::wstring LanguageProfileReader::NameRead(const std::wstring& path, const std::wstring& section,
                                             const std::wstring& key) {
  KeyVariants variants = VariantsOf(key, language_);
  // A file without variants (today's menus) is asked for the key itself
  // only: the system's reader is asked once per value, as before.
  if (variants.count == 1 || !inner_.NamesVariants(path)) return key;
  return std::move(variants.names[Present(path, section, variants)]);
}

std::wstring LanguageProfileReader::ReadString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& fallback) {
  // The plain key last, with the caller's fallback: a menu without variants
  // reads exactly what it read before.
  return inner_.ReadString(path, section, NameRead(path, section, key), fallback);
}

bool LanguageProfileReader::DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section,
                                                const std::wstring& key) {
  return inner_.DroppedDoubleQuotes(path, section, NameRead(path, section, key));
}
