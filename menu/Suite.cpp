#include "menu/Suite.h"

#include <algorithm>

#include "platform/IntegerReader.h"
#include "platform/OwnWords.h"
#include "platform/Text.h"

namespace menu {

std::vector<SuiteItem> ReadSuite(std::wstring_view value) {
  // Made at its full size once (one item per comma and one), then cut.
  std::size_t used = 0;
  std::vector<SuiteItem> items(static_cast<std::size_t>(std::count(value.begin(), value.end(), L',')) + 1);
  for (std::size_t at = 0; at <= value.size();) {
    std::size_t end = value.find(L',', at);
    if (end == std::wstring_view::npos) end = value.size();
    SuiteItem& item = items[used];
    item.written = text::Trim(value.substr(at, end - at));
    if (!item.written.empty()) {
      if (const std::optional<std::int32_t> n = ReadInteger(item.written)) item.entry = *n;
      ++used;
    }
    at = end + 1;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(used), items.end());
  return items;
}

SuiteProblem FindSuiteProblem(int self, const std::vector<SuiteItem>& items, int count,
                              const std::vector<SuiteMember>& members) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SuiteItem& item = items[i];
    if (!NamesEntry(item, count)) return {SuiteFault::Missing, &item};
    if (*item.entry == self) return {SuiteFault::NamesItself, &item};
    const SuiteMember m = i < members.size() ? members[i] : SuiteMember{};
    if (m.opensMenu) return {SuiteFault::OpensMenu, &item};
    if (m.isSuite) return {SuiteFault::IsSuite, &item};
  }
  return {};
}

std::wstring SuiteProblemText(const OwnWords& words, int self, const SuiteProblem& problem) {
  const Word word = problem.fault == SuiteFault::NamesItself ? Word::SuiteNamesItself
                    : problem.fault == SuiteFault::OpensMenu ? Word::SuiteNamesMenu
                    : problem.fault == SuiteFault::IsSuite   ? Word::SuiteNamesSuite
                                                             : Word::SuiteNamesMissing;
  return words.Fill(word, {self, problem.item ? problem.item->written : std::wstring()});
}

}  // namespace menu
