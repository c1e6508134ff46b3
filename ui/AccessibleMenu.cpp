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

Element RowElement(const TfMain& form, int index, const MenuFocus& focus, const Placement& at) {
  const Label& row = *form.lProg[index];
  const MenuItem item = MenuItem::Row(index);
  Element e;
  e.role = kRolePushButton;
  e.name = mnemonic::Shown(row.Caption());
  e.description = row.Hint();
  e.shortcut = mnemonic::Shortcut(mnemonic::Of(row.Caption()));
  e.defaultAction = kPress;
  e.state = HotStates(item, focus, at) | (form.Launched(row) ? kStateTraversed : 0);
  e.location = OnScreen(row.Bounds(), at);
  e.item = item;
  return e;
}

Element ButtonElement(const TfMain& form, int index, const MenuFocus& focus, const Placement& at) {
  const MenuItem item = MenuItem::Button(index);
  Element e;
  e.role = kRolePushButton;
  e.name = form.ToolBar1.buttons[index].hint;
  e.defaultAction = kPress;
  e.state = HotStates(item, focus, at);
  e.location = OnScreen(form.ToolBar1.ButtonBounds(index), at);
  e.item = item;
  return e;
}

}  // namespace

Tree Describe(const TfMain& form, const MenuFocus& focus, const Placement& at) {
  Tree tree;
  const std::wstring title = mnemonic::Shown(form.lTitre.Caption());
  tree.client.role = kRoleClient;
  tree.client.name = title;
  tree.client.state = kStateFocusable | (at.hasKeyboard && !focus.KeyboardItem() ? kStateFocused : 0);
  tree.client.location = OnScreen(Rect{0, 0, form.ClientWidth(), form.ClientHeight()}, at);

  Element heading;
  heading.role = kRoleStaticText;
  heading.name = title;
  heading.state = kStateReadOnly;
  heading.location = OnScreen(form.lTitre.Bounds(), at);
  tree.children.push_back(heading);
  for (MenuItem stop : focus.TabStops())
    tree.children.push_back(stop.IsRow() ? RowElement(form, stop.index, focus, at)
                                         : ButtonElement(form, stop.index, focus, at));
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
  if (!item) return kNoChild;
  const std::vector<MenuItem> stops = focus.TabStops();
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == item) return static_cast<long>(i) + 2;  // after the title
  return kNoChild;
}

}  // namespace accessible
