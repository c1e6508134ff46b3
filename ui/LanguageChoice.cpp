#include "ui/LanguageChoice.h"

#include "menu/MenuKeys.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"

namespace {

constexpr std::wstring_view kLanguagePrefix = L"/LANG=";

}  // namespace

std::optional<std::wstring> TakeLanguageSwitch(CommandLine& args) {
  for (std::size_t i = 2; i <= args.Count(); ++i) {
    const std::wstring arg = args.Argument(i);
    if (text::UpperAZ(arg).rfind(kLanguagePrefix, 0) != 0) continue;
    args.Remove(i);
    return arg.substr(kLanguagePrefix.size());
  }
  return std::nullopt;
}

LanguageChoice ChooseLanguage(const std::optional<std::wstring>& languageSwitch, IProfileReader& profile,
                              const std::wstring& configuration, IUserLanguage& windows) {
  // One reading of the file for both questions.
  const ProfileFile file(profile, configuration);
  const std::wstring langue = file.ReadString(menu::kApplication, menu::kLanguage, L"");
  const bool forced = (languageSwitch && LanguageTag(*languageSwitch)) || LanguageTag(langue);
  LanguageChoice choice;
  choice.language = ChooseRunLanguage(languageSwitch, langue, forced ? std::wstring() : windows.LocaleName());
  choice.menuAsks = MenuAsksForLanguages(langue, profile.NamesVariants(configuration));
  choice.words = OwnWordsLanguage(choice.language, choice.menuAsks);
  return choice;
}
