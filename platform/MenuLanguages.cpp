#include "platform/MenuLanguages.h"

#include <algorithm>

#include "platform/RunLanguage.h"

std::vector<std::wstring> MenuLanguages(const ProfileText& profile) {
  std::vector<std::wstring> tags;
  for (const std::wstring& section : profile.Sections())
    for (const std::wstring& key : profile.FoldedKeys(section))
      if (std::optional<std::wstring> tag = VariantTagOf(key))
        if (std::find(tags.begin(), tags.end(), *tag) == tags.end()) tags.push_back(std::move(*tag));
  // Sorted: keys within a section come in no fixed order.
  std::sort(tags.begin(), tags.end());
  return tags;
}
