// The Windows side of the run's language: the user interface language, and
// the packed words carried in launcher.exe.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "platform/OwnWords.h"
#include "platform/Services.h"

// GetUserDefaultUILanguage as a locale name ("de-CH"). Wine takes it from
// LC_ALL (a locale the machine need not have installed).
class Win32UserLanguage final : public IUserLanguage {
public:
  std::wstring LocaleName() override;
};

// The words of `language` from the RCDATA resource `id` (assets/words.z);
// nothing when the resource is missing or does not hold that language.
std::unique_ptr<OwnWords> LoadBuiltInWords(HINSTANCE instance, int id, std::string_view language);
