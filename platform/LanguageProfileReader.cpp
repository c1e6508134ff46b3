#include "platform/LanguageProfileReader.h"

namespace {

// No value can be this: values lose their control characters at both ends.
const std::wstring kAbsent(1, L'\x01');

}  // namespace

VariantValue LanguageProfileReader::Read(const std::wstring& path, const std::wstring& section,
                                         const std::wstring& key) {
  return ReadVariant(key, language_, [&](const std::wstring& name) -> std::optional<std::wstring> {
    std::wstring value = inner_.ReadString(path, section, name, kAbsent);
    if (value == kAbsent) return std::nullopt;
    return value;
  });
}

std::wstring LanguageProfileReader::ReadString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& fallback) {
  // A menu without variants is read exactly as before: one read of the key.
  if (VariantsOf(key, language_).count == 1) return inner_.ReadString(path, section, key, fallback);
  VariantValue found = Read(path, section, key);
  return found.value ? std::move(*found.value) : inner_.ReadString(path, section, key, fallback);
}

bool LanguageProfileReader::DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section,
                                                const std::wstring& key) {
  if (VariantsOf(key, language_).count == 1) return inner_.DroppedDoubleQuotes(path, section, key);
  return inner_.DroppedDoubleQuotes(path, section, Read(path, section, key).key);
}
