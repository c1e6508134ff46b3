// Apart from the expansion: launcher-check names the variables, the
// launcher never needs to.
#include "launch/CommandVariables.h"
#include "platform/Text.h"

std::vector<std::wstring> VariableNames(std::wstring_view text) {
  std::vector<std::wstring> names;
  ScanVariables(
      text,
      [&](std::wstring_view name) {
        for (const std::wstring& known : names)
          if (text::SameTextAZ(known, name)) return;
        names.emplace_back(name);
      },
      [](wchar_t) {});
  return names;
}
