#include "check/ShownParts.h"

#include <algorithm>

#include "menu/MenuKeys.h"
#include "menu/MenuLayout.h"

namespace {

menu::Box RowBox(int top) { return menu::Box{menu::kRowLeft, top, menu::kRowWidth, menu::kRowHeight}; }

std::vector<ShownRow> Rows(const ProfileText& profile, std::optional<std::int32_t> count) {
  std::vector<ShownRow> rows;
  if (!count || *count <= 0) {
    for (int n = 1; n <= menu::kRows; ++n)
      if (menu::kDesignRows[n - 1].visible)
        rows.push_back({n, RowBox(menu::kDesignRows[n - 1].top), menu::DesignCaption(n)});
    return rows;
  }
  const int shown = std::min(*count, menu::kRows);
  const int layout =
      *count >= menu::kRows && menu::RowsPassPanel(menu::RowTop(menu::kRows, *count)) ? menu::kRows : *count;
  for (int n = 1; n <= shown; ++n)
    rows.push_back({n, RowBox(menu::RowTop(n, layout)),
                    profile.Value(menu::EntrySection(n), menu::kTitle).value_or(L"")});
  return rows;
}

// The entry a row opens: its own number, or 0 for the design rows.
bool RowOpensAMenu(const ProfileText& profile, const ShownRow& row, bool designRows) {
  return !profile.Value(menu::EntrySection(designRows ? 0 : row.number), menu::kMenu).value_or(L"").empty();
}

}  // namespace

std::vector<menu::Box> ShownParts::RowBoxes() const {
  std::vector<menu::Box> boxes;
  for (const ShownRow& row : rows) boxes.push_back(row.box);
  return boxes;
}

std::vector<menu::Box> ShownParts::GlyphBoxes() const {
  std::vector<menu::Box> boxes;
  for (const ShownButton& button : buttons) boxes.push_back(menu::GlyphBox(button.box));
  return boxes;
}

ShownParts PartsShown(const ProfileText& profile, const std::wstring& title, std::optional<std::int32_t> count,
                      const OwnWords& words) {
  const auto button = [&](Word word, int index) { return ShownButton{word, words[word], menu::ToolButtonBox(index)}; };
  ShownParts parts;
  parts.title = title;
  parts.rows = Rows(profile, count);
  parts.buttons = {button(Word::Close, 0), button(Word::Minimize, 1)};
  const bool designRows = !count || *count <= 0;
  if (std::any_of(parts.rows.begin(), parts.rows.end(),
                  [&](const ShownRow& row) { return RowOpensAMenu(profile, row, designRows); }))
    parts.buttons.push_back(button(Word::Back, 2));
  return parts;
}
