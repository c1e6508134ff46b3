// The list of entries activated during the run: unsorted, duplicates kept,
// membership tested without regard to letter case.
#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"

class LaunchedEntries {
public:
  void Add(const std::wstring& entry) { items_.push_back(entry); }
  bool Contains(const std::wstring& entry) const {
    for (const auto& item : items_)
      if (text::SameTextAZ(item, entry)) return true;
    return false;
  }
  const std::vector<std::wstring>& Items() const { return items_; }

private:
  std::vector<std::wstring> items_;
};
