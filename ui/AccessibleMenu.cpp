#include "ui/AccessibleMenu.h"

#include "ui/Mnemonic.h"

namespace accessible {

namespace {

Rect OnScreen(const Rect& layoutRect, const Placement& at) {
  Rect r = layout::ScaleRect(layoutRect, at.dpi);
  r.left += at.origin.x;
  r.top += at.origin.y;
  return r;
}

// The states an item owes to the hot item: the keyboard's is focused (while
// the window has the keyboard), the pointer's is hot-tracked.
long HotStates(MenuItem item, const MenuFocus& focus, const Placement& at) {
  long state = kStateFocusable;
  if (at.hasKeyboard && item == focus.KeyboardItem()) state |= kStateFocused;
  if (item == focus.PointerItem()) state |= kStateHotTracked;
  return state;
}

// A row or a tool button: a push button pressed by its default action.
Element Button(std::wstring name, std::wstring description, std::wstring shortcut, long state, Rect location,
               MenuItem item, const OwnWords& words) {
  return Element{kRolePushButton, std::move(name), std::move(description), std::move(shortcut), words[Word::Press],
                 state,           location,        item};
}

}  // namespace

Tree Describe(const TfMain& form, const MenuFocus& focus, const Placement& at) {
  const std::vector<MenuItem> stops = focus.TabStops();
  Tree tree;
  tree.children.reserve(stops.size() + 1);
  std::wstring title = mnemonic::Shown(form.lTitre.Caption());
  tree.children.push_back(
      Element{kRoleStaticText, title, {}, {}, {}, kStateReadOnly, OnScreen(form.lTitre.Bounds(), at), MenuItem{}});
  for (MenuItem stop : stops) {
    const long state = HotStates(stop, focus, at);
    if (stop.IsRow()) {
      const Label& row = *form.lProg[stop.index];
      tree.children.push_back(Button(mnemonic::Shown(row.Caption()), row.Hint(),
                                     mnemonic::Shortcut(mnemonic::Of(row.Caption())),
                                     state | (form.Launched(row) ? kStateTraversed : 0), OnScreen(row.Bounds(), at),
                                     stop, form.Words()));
    } else {
      tree.children.push_back(Button(form.ToolBar1.buttons[stop.index].hint, {}, {}, state,
                                     OnScreen(form.ToolBar1.ButtonBounds(stop.index), at), stop, form.Words()));
    }
  }
  const long clientState = kStateFocusable | (at.hasKeyboard && !focus.KeyboardItem() ? kStateFocused : 0);
  tree.client = Element{kRoleClient, std::move(title), {}, {}, {}, clientState,
                        OnScreen(Rect{0, 0, form.ClientWidth(), form.ClientHeight()}, at), MenuItem{}};
  return tree;
}

const Element* Tree::Find(long id) const {
  if (id == kSelf) return &client;
  if (id < 1 || id > static_cast<long>(children.size())) return nullptr;
  return &children[id - 1];
}

long Tree::ChildAt(int x, int y) const {
  // A later child lies above an earlier one: the tool bar covers the title.
  for (long id = static_cast<long>(children.size()); id >= 1; --id)
    if (layout::Contains(children[id - 1].location, x, y)) return id;
  return layout::Contains(client.location, x, y) ? kSelf : kNoChild;
}

long Tree::Navigate(long from, Direction direction) const {
  const long count = static_cast<long>(children.size());
  if (from == kSelf) {
    if (count == 0) return kNoChild;
    if (direction == Direction::First) return 1;
    if (direction == Direction::Last) return count;
    return kNoChild;
  }
  if (from < 1 || from > count) return kNoChild;
  if (direction == Direction::Next) return from < count ? from + 1 : kNoChild;
  if (direction == Direction::Previous) return from > 1 ? from - 1 : kNoChild;
  return kNoChild;
}

long ChildId(const MenuFocus& focus, MenuItem item) {
  const int at = item ? IndexOf(focus.TabStops(), item) : -1;
  return at < 0 ? kNoChild : at + 2;  // after the title
}

}  // namespace accessible
