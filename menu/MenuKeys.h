// The menu file's sections, keys and defaults, as the launcher reads them and
// launcher-check reports them.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Text.h"

namespace menu {

// The configuration file used when argument 1 is absent.
inline constexpr const wchar_t* kDefaultFile = L"start.ini";
// The configuration file's name for argument 1 of the launcher: the
// argument unchanged (it is joined to the launcher folder as plain text),
// or the default when it is empty.
inline std::wstring ConfigurationName(const std::wstring& argument1) {
  return argument1.empty() ? std::wstring(kDefaultFile) : argument1;
}

inline constexpr const wchar_t* kApplication = L"Application";
inline constexpr const wchar_t* kTitle = L"Titre";  // in [Application] and in each entry
inline constexpr const wchar_t* kCount = L"NbProgs";
inline constexpr const wchar_t* kSkin = L"Skin";
// Text colours in [Application], "R,G,B" or "#RRGGBB"; the built-in ones
// when missing or not a colour.
inline constexpr const wchar_t* kTitleColor = L"CouleurTitre";
inline constexpr const wchar_t* kRowColor = L"CouleurLigne";
inline constexpr const wchar_t* kHotColor = L"CouleurSurvol";
inline constexpr const wchar_t* kLaunchedColor = L"CouleurLancee";
inline constexpr Color kDefaultTitleColor = colors::White;
inline constexpr Color kDefaultRowColor = colors::RowBlue;
inline constexpr Color kDefaultHotColor = colors::White;
inline constexpr Color kDefaultLaunchedColor = colors::Red;
inline constexpr const wchar_t* kHint = L"Hint";
inline constexpr const wchar_t* kAction = L"Action";
inline constexpr const wchar_t* kAction64 = L"Action64";
// A configuration file name, relative to the launcher folder and joined to it
// as plain text: the entry opens that menu in the same window instead of
// launching anything (it wins over Action and Action64).
inline constexpr const wchar_t* kMenu = L"Menu";

// In [Application]: the language the menu is shown in, whatever Windows'
// (a tag such as "de" or "de-CH"); the command line's /lang= wins over it.
inline constexpr const wchar_t* kLanguage = L"Langue";

inline constexpr const wchar_t* kDefaultTitle = L"S\u00e9lectionner l'action \u00e0 effectuer";
inline constexpr int kDefaultCount = 0;

// Entry N lives in section "Programme_N", N in decimal without leading zeros.
inline constexpr const wchar_t* kEntryPrefix = L"Programme_";
inline std::wstring EntrySection(long long number) { return kEntryPrefix + text::Decimal(number); }

// The menu has this many rows; entries past it have none.
inline constexpr int kRows = 10;

// Row N's caption as the window is designed, until the configuration fills it.
inline std::wstring DesignCaption(int n) { return L"programme n\u00b0" + text::Decimal(n); }

}  // namespace menu
