#include "ui/LanguageChoice.h"

#include <algorithm>

#include "menu/MenuKeys.h"
#include "platform/ProfileDecoder.h"
#include "platform/Text.h"

namespace {

constexpr std::wstring_view kLanguagePrefix = L"/LANG=";

// Whether a line of the file names a variant of a text key ("Titre.en=").
// A line before the first section counts too: a menu that has one is meant
// to have languages.
bool HasVariants(IFileBytes& files, const std::wstring& configuration) {
  const std::optional<std::string> bytes = files.ReadAll(configuration);
  if (!bytes) return false;
  const std::wstring text = DecodeProfileBytes(*bytes, DetectProfileEncoding(*bytes));
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of(L"\r\n", start), text.size());
    const std::wstring_view line = std::wstring_view(text).substr(start, end - start);
    const std::size_t equals = line.find(L'=');
    if (equals != std::wstring_view::npos && IsVariantKey(text::Trim(line.substr(0, equals)))) return true;
    start = end + 1;
  }
  return false;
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
