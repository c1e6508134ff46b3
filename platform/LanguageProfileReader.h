// The profile reader of a run in a language: a text key is read under its
// variant for the run's language when the menu has one (Titre.de-CH, then
// Titre.de), else as written; every other key goes straight through.
#pragma once

#include "platform/RunLanguage.h"
#include "platform/Services.h"

class LanguageProfileReader final : public IProfileReader {
public:
  LanguageProfileReader(IProfileReader& inner, RunLanguage language) : inner_(inner), language_(std::move(language)) {}

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override;
  // Asked of the name ReadString reads.
  bool DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section, const std::wstring& key) override;
  void BeginReading(const std::wstring& path) override { inner_.BeginReading(path); }
  void EndReading(const std::wstring& path) override { inner_.EndReading(path); }
  bool NamesVariants(const std::wstring& path) override { return inner_.NamesVariants(path); }

private:
  // The index of the first of the variants present; the last (the plain
  // key) when none of the others is.
  int Present(const std::wstring& path, const std::wstring& section, const KeyVariants& variants);
  // The name `key` is read under in that file: its variant's or its own.
  std::wstring NameRead(const std::wstring& path, const std::wstring& section, const std::wstring& key);

  IProfileReader& inner_;
  const RunLanguage language_;
};
