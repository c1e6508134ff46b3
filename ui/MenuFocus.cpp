#include "ui/MenuFocus.h"

#include <utility>

#include "ui/Mnemonic.h"

namespace {

// The item `direction` steps from `from` in `items`, wrapping; from an item
// not among them, the first (forwards) or the last (backwards).
MenuItem Step(const std::vector<MenuItem>& items, MenuItem from, int direction) {
  const int count = static_cast<int>(items.size());
  const int at = IndexOf(items, from);
  if (at < 0) return direction > 0 ? items.front() : items.back();
  return items[(at + direction + count) % count];
}

}  // namespace

std::vector<MenuItem> MenuFocus::Rows() const {
  std::vector<MenuItem> rows;
  // While a program is waited for the rows do not react: the keys reach the
  // tool buttons only.
  if (form_.Busy()) return rows;
  for (int i = 0; i < kRowCount; ++i)
    if (form_.lProg[i]->Visible()) rows.push_back(MenuItem::Row(i));
  return rows;
}

std::vector<MenuItem> MenuFocus::TabStops() const {
  std::vector<MenuItem> stops = Rows();
  if (form_.ToolBar1.Visible())
    for (std::size_t i = 0; i < form_.ToolBar1.buttons.size(); ++i) stops.push_back(MenuItem::Button(static_cast<int>(i)));
  return stops;
}

bool MenuFocus::Reachable(MenuItem item) const { return IndexOf(TabStops(), item) >= 0; }

MenuFocus::Outcome MenuFocus::MoveTo(MenuItem item, HotCause cause) {
  Outcome outcome;
  if (!item) cause = HotCause::None;
  if (item == hot_ && cause == cause_) return outcome;
  const MenuItem before = hot_;
  const MenuItem keyboardBefore = KeyboardItem();
  // The row left rests again, except when the pointer goes on from it: then,
  // as ever, it stays highlighted until the pointer crosses the background.
  if (before.IsRow() && before != item && (cause_ == HotCause::Keyboard || cause == HotCause::Keyboard))
    form_.RestRow(*form_.lProg[before.index]);
  if (item.IsRow() && cause == HotCause::Keyboard) form_.HighlightRow(*form_.lProg[item.index]);
  hot_ = item;
  cause_ = cause;
  outcome.redraw = {before, item};
  outcome.keyboardMoved = KeyboardItem() != keyboardBefore;
  return outcome;
}

// Using the keyboard shows the focus rectangle, as Windows does.
MenuFocus::Outcome MenuFocus::MoveByKeyboard(MenuItem item) {
  const bool cuesWereHidden = std::exchange(focusHidden_, false);
  Outcome outcome = MoveTo(item, HotCause::Keyboard);
  if (cuesWereHidden) outcome.redraw[1] = item;
  return outcome;
}

MenuFocus::Outcome MenuFocus::Key(MenuKey key) {
  const bool forwards = key == MenuKey::Tab || key == MenuKey::Down || key == MenuKey::Home;
  switch (key) {
    case MenuKey::Tab:
    case MenuKey::ShiftTab: {
      const std::vector<MenuItem> stops = TabStops();
      if (stops.empty()) return Outcome{};
      return MoveByKeyboard(Step(stops, hot_, forwards ? 1 : -1));
    }
    case MenuKey::Down:
    case MenuKey::Up:
    case MenuKey::Home:
    case MenuKey::End: {
      const std::vector<MenuItem> rows = Rows();
      if (rows.empty()) return Outcome{};
      if (key == MenuKey::Home || key == MenuKey::End) return MoveByKeyboard(forwards ? rows.front() : rows.back());
      return MoveByKeyboard(Step(rows, hot_, forwards ? 1 : -1));
    }
    case MenuKey::Enter:
    case MenuKey::Space: {
      Outcome outcome;
      outcome.activate = hot_;
      return outcome;
    }
    case MenuKey::Escape:
      return cause_ == HotCause::Keyboard ? MoveTo(MenuItem{}, HotCause::None) : Outcome{};
    case MenuKey::Back: {
      Outcome outcome;
      if (const int back = form_.ToolBar1.IndexOf(ToolCommand::Back); back >= 0 && form_.ToolBar1.Visible())
        outcome.activate = MenuItem::Button(back);
      return outcome;
    }
  }
  return Outcome{};
}

bool MenuFocus::Mnemonic(wchar_t typed, Outcome& outcome) {
  std::vector<MenuItem> marked;
  for (MenuItem row : Rows())
    if (mnemonic::Selects(mnemonic::Of(form_.lProg[row.index]->Caption()), typed)) marked.push_back(row);
  if (marked.empty()) return false;
  if (marked.size() == 1) {
    outcome = MoveByKeyboard(marked.front());
    outcome.activate = marked.front();
    return true;
  }
  // Rows sharing a letter: the next of them below the hot row, wrapping.
  MenuItem next = marked.front();
  if (hot_.IsRow())
    for (MenuItem row : marked)
      if (row.index > hot_.index) {
        next = row;
        break;
      }
  outcome = MoveByKeyboard(next);
  return true;
}

MenuFocus::Outcome MenuFocus::PointerEnteredRow(const Label& row) {
  const int index = form_.RowIndex(row);
  return index < 0 ? Outcome{} : MoveTo(MenuItem::Row(index), HotCause::Pointer);
}

MenuFocus::Outcome MenuFocus::PointerOverButton(int index) {
  return MoveTo(MenuItem::Button(index), HotCause::Pointer);
}

MenuFocus::Outcome MenuFocus::PointerOffButtons() {
  return hot_.IsButton() && cause_ == HotCause::Pointer ? MoveTo(MenuItem{}, HotCause::None) : Outcome{};
}

MenuFocus::Outcome MenuFocus::PointerOverBackground() {
  focusHidden_ = true;
  return MoveTo(MenuItem{}, HotCause::None);
}

MenuFocus::Outcome MenuFocus::SetFocusHidden(bool hidden) {
  Outcome outcome;
  if (std::exchange(focusHidden_, hidden) != hidden) outcome.redraw[0] = KeyboardItem();
  return outcome;
}

MenuFocus::Outcome MenuFocus::RowsChanged() {
  return hot_ && !Reachable(hot_) ? MoveTo(MenuItem{}, HotCause::None) : Outcome{};
}

MenuFocus::Outcome MenuFocus::MenuReplaced(bool byKeyboard) {
  const MenuItem before = hot_, keyboardBefore = KeyboardItem();
  hot_ = MenuItem{};
  cause_ = HotCause::None;
  const std::vector<MenuItem> rows = Rows();
  if (!byKeyboard || rows.empty()) {
    Outcome outcome;
    outcome.redraw = {before, MenuItem{}};
    outcome.keyboardMoved = keyboardBefore != MenuItem{};
    return outcome;
  }
  const MenuItem resume = MenuItem::Row(form_.ResumeRow());
  Outcome outcome = MoveByKeyboard(IndexOf(rows, resume) >= 0 ? resume : rows.front());
  outcome.redraw[0] = before;
  outcome.keyboardMoved = true;
  return outcome;
}
