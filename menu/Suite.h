// The Suite key of an entry: other entries of the same menu, run one after
// another ("Suite=2,3,5"), and what makes a suite unusable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/OwnWords.h"

namespace menu {

inline constexpr const wchar_t* kSuite = L"Suite";

struct SuiteItem {
  std::wstring written;      // trimmed, as in the file
  std::optional<int> entry;  // read by the integer reader; nothing when it is not an integer
};

// The items between commas, trimmed; empty items are passed over.
std::vector<SuiteItem> ReadSuite(std::wstring_view value);

enum class SuiteFault {
  None,
  NamesItself,  // the suite's own entry is in the list
  Missing,      // not an entry of this menu (not a number, or outside 1 to NbProgs)
  OpensMenu,    // an entry with a Menu
  IsSuite,      // an entry with a Suite of its own
};

struct SuiteProblem {
  SuiteFault fault = SuiteFault::None;
  const SuiteItem* item = nullptr;  // the item at fault
  explicit operator bool() const { return fault != SuiteFault::None; }
};

// What an entry of the menu holds, as far as a suite is concerned.
struct SuiteMember {
  bool opensMenu = false;
  bool isSuite = false;
};

// Whether the item names an entry of a menu of `count` entries (NbProgs).
inline bool NamesEntry(const SuiteItem& item, int count) { return item.entry && *item.entry >= 1 && *item.entry <= count; }

// The first item that makes the suite of entry `self` unusable, in the
// list's order; `count` is the menu's NbProgs; `members[i]` tells what the
// entry of items[i] holds (for the items that name an entry). The launcher
// refuses such a suite and launcher-check reports it.
SuiteProblem FindSuiteProblem(int self, const std::vector<SuiteItem>& items, int count,
                              const std::vector<SuiteMember>& members);

// What the launcher says of the refused suite of entry `self`, in `words`.
std::wstring SuiteProblemText(const OwnWords& words, int self, const SuiteProblem& problem);

}  // namespace menu
