// The run's language, chosen once at start-up: /lang= on the command line
// (before or after the entry number), else the start menu's Langue, else the
// Windows user interface language; and the language of the launcher's own
// words, which is French unless the menu asks for languages.
#pragma once

#include <optional>
#include <string>

#include "platform/RunLanguage.h"
#include "platform/Services.h"
#include "ui/CommandLine.h"

// Removes the first "/lang=xx" from argument 2 on (letter case ignored) and
// gives its value, so that the other arguments keep their places: argument
// 1 the configuration, argument 2 the entry, the switches after it.
std::optional<std::wstring> TakeLanguageSwitch(CommandLine& args);

struct LanguageChoice {
  RunLanguage language;
  // "fr" (today's words), or one of kTranslatedLanguages.
  std::string_view words;
  // The start menu asks for languages: it has a variant, or sets Langue.
  // Only then do the launcher's words, and its reading order, follow the
  // language: today's menus look and speak as they always did.
  bool menuAsks = false;
};

// `configuration`: the start menu's path. Windows is asked only when
// neither the switch nor Langue names a language.
LanguageChoice ChooseLanguage(const std::optional<std::wstring>& languageSwitch, IProfileReader& profile,
                              const std::wstring& configuration, IUserLanguage& windows);
