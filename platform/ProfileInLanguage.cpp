// The profile's members only launcher-check asks for, apart: launcher.exe
// keeps every function of a file it links.
#include "platform/ProfileDecoder.h"

#include "platform/RunLanguage.h"

std::vector<std::wstring> ProfileText::FoldedKeys(std::wstring_view section) const {
  std::vector<std::wstring> names;
  const auto found = index_.find(Folded(section));
  if (found == index_.end()) return names;
  for (const auto& value : sections_[found->second].values) names.push_back(value.first);
  return names;
}

ProfileText ProfileText::ShownIn(const RunLanguage& language) const {
  ProfileText shown = *this;
  for (Section& section : shown.sections_)
    for (const wchar_t* key : kTextKeys) {
      const KeyVariants variants = VariantsOf(key, language);
      const int read = FirstPresent(variants, [&](const std::wstring& name) {
        return section.values.count(Folded(name)) != 0;
      });
      if (read != variants.count - 1) section.values[Folded(key)] = section.values[Folded(variants.names[read])];
    }
  return shown;
}
