// The one language a run speaks: chosen at start-up from the command line's
// /lang=, else the menu's Langue, else the Windows user interface language,
// and kept for every menu the run shows. A menu's text keys may have
// variants named by a language tag after a dot (Titre.en, Action.de-CH):
// each is read in that language, then its primary language, then plain.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct RunLanguage {
  // The tag as chosen, "de-CH" or "en" (an underscore written as a hyphen),
  // empty when none is known.
  std::wstring tag;
  // Chosen by /lang= or Langue rather than taken from Windows.
  bool forced = false;

  // The language without its region: "de" for "de-CH".
  std::wstring Primary() const;
  // No language known: every key is read as written.
  static const RunLanguage& None();
};

// A language tag as the launcher takes it: letters, digits and hyphens (an
// underscore becomes one), starting with two or three letters, at most 35
// characters; nothing for anything else. Written in the usual case: the
// language in small letters, a two-letter region in capitals ("de-CH").
std::optional<std::wstring> LanguageTag(std::wstring_view written);

// `switchTag`: the /lang= value, when given; `langue`: the menu's Langue
// (empty when not set); `windows`: the user interface language's locale
// name. The first usable one wins.
RunLanguage ChooseRunLanguage(const std::optional<std::wstring>& switchTag, std::wstring_view langue,
                              std::wstring_view windows);

// The keys that may have language variants; the others (NbProgs, the
// colours, Suite, Langue) are the same in every language.
inline constexpr std::array<const wchar_t*, 6> kTextKeys = {L"Titre", L"Hint", L"Action", L"Action64", L"Menu", L"Skin"};
bool IsTextKey(std::wstring_view key);

// The names `key` is read under, in order: "Key.de-CH", "Key.de", "Key";
// only "Key" for a key that is no text key or when no language is known.
struct KeyVariants {
  std::array<std::wstring, 3> names;
  int count = 0;
};
KeyVariants VariantsOf(std::wstring_view key, const RunLanguage& language);

// The index in `variants` of the name a menu is read under: the first that
// `present(name)` finds, else the last (the plain key). The launcher's reader
// and launcher-check both go through this.
template <class Present>
int FirstPresent(const KeyVariants& variants, Present&& present) {
  for (int i = 0; i + 1 < variants.count; ++i)
    if (present(variants.names[i])) return i;
  return variants.count - 1;
}

// For a key name as written in a menu, "Titre.de-CH": its language tag when
// it is a variant of a text key, else nothing.
std::optional<std::wstring> VariantTagOf(std::wstring_view keyName);
bool IsVariantKey(std::wstring_view keyName);

// The language of the launcher's own words: French unless the run's
// language is another and the menu asks for languages (`menuAsks`: it has a
// variant, or Langue is set); then that language when it is one of the
// translated ones, else English.
std::string_view OwnWordsLanguage(const RunLanguage& language, bool menuAsks);
// A menu asks for languages when its Langue is a language tag or its file
// names a variant (`namesVariants`); only then do the launcher's words and
// reading order follow the language.
bool MenuAsksForLanguages(std::wstring_view langue, bool namesVariants);
