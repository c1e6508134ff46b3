#include "ui/LanguageChoice.h"

#include "menu/MenuKeys.h"
#include "platform/ProfileDecoder.h"
#include "platform/Text.h"

namespace {

constexpr std::wstring_view kLanguagePrefix = L"/LANG=";

bool HasVariants(IFileBytes& files, const std::wstring& configuration) {
  const std::optional<std::string> bytes = files.ReadAll(configuration);
  if (!bytes) return false;
  const ProfileText profile = ProfileText::Parse(DecodeProfileBytes(*bytes, DetectProfileEncoding(*bytes)));
  return profile.AnyKey(&IsVariantKey);
}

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
                              IFileBytes& files, const std::wstring& configuration, IUserLanguage& windows) {
  const std::wstring langue = profile.ReadString(configuration, menu::kApplication, menu::kLanguage, L"");
  const bool forced = (languageSwitch && LanguageTag(*languageSwitch)) || LanguageTag(langue);
  LanguageChoice choice;
  choice.language = ChooseRunLanguage(languageSwitch, langue, forced ? std::wstring() : windows.LocaleName());
  choice.menuAsks = LanguageTag(langue).has_value() || HasVariants(files, configuration);
  choice.words = OwnWordsLanguage(choice.language, choice.menuAsks, choice.menuAsks);
  return choice;
}
