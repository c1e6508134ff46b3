#include "menu/Suite.h"

#include "platform/IntegerReader.h"
#include "platform/Text.h"

namespace menu {

std::vector<SuiteItem> ReadSuite(std::wstring_view value) {
  std::vector<SuiteItem> items;
  std::size_t at = 0;
  while (at <= value.size()) {
    const std::size_t comma = value.find(L',', at);
    const std::size_t end = comma == std::wstring_view::npos ? value.size() : comma;
    const std::wstring written = text::Trim(value.substr(at, end - at));
    if (!written.empty()) {
      const std::optional<std::int32_t> n = ReadInteger(written);
      items.push_back({written, n ? std::optional<int>(*n) : std::nullopt});
    }
    at = end + 1;
  }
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

}  // namespace menu
