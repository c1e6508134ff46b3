#include "platform/MenuLanguages.h"

#include <algorithm>

#include "platform/RunLanguage.h"
#include "platform/Text.h"

std::vector<std::wstring> MenuLanguages(const ProfileText& profile) {
  std::vector<std::wstring> tags;
  for (const std::wstring& section : profile.Sections())
    for (const std::wstring& key : profile.Keys(section))
      if (const std::optional<std::wstring> tag = VariantTagOf(key)) {
        bool known = false;
        for (const std::wstring& seen : tags) known = known || text::SameTextAZ(seen, *tag);
        if (!known) tags.push_back(*tag);
      }
  // Sorted: keys within a section come in no fixed order.
  std::sort(tags.begin(), tags.end(), [](const std::wstring& a, const std::wstring& b) {
    return text::UpperAZ(a) < text::UpperAZ(b);
  });
  return tags;
}
