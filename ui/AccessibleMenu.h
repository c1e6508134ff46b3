// What a screen reader is told about the menu: the client area and, in
// screen order, the title, each visible row and the tool buttons, with their
// names, roles, states and places as drawn. The window layer's IAccessible
// answers from this tree; children are numbered from 1 in this order.
#pragma once

#include <string>
#include <vector>

#include "ui/MenuFocus.h"
#include "ui/WindowLayout.h"
#include "ui/uMain.h"

namespace accessible {

// Roles and states with the values of Active Accessibility (oleacc.h), so
// the window layer passes them on unchanged.
inline constexpr long kRoleClient = 0x0A;
inline constexpr long kRoleStaticText = 0x29;
inline constexpr long kRolePushButton = 0x2B;
inline constexpr long kStateFocused = 0x4;
inline constexpr long kStateReadOnly = 0x40;
inline constexpr long kStateHotTracked = 0x80;
inline constexpr long kStateTraversed = 0x800000;
inline constexpr long kStateFocusable = 0x100000;

struct Element {
  long role = kRoleClient;
  std::wstring name;
  std::wstring description;
  std::wstring shortcut;
  std::wstring defaultAction;
  long state = 0;
  Rect location;  // screen pixels
  MenuItem item;  // the row or tool button; none for the client and the title
};

// Ids as Active Accessibility counts them: 0 is the client itself.
inline constexpr long kSelf = 0;
inline constexpr long kNoChild = -1;

enum class Direction { First, Last, Next, Previous };

struct Tree {
  Element client;
  std::vector<Element> children;

  // The element of id `id` (0: the client), or null for no such id.
  const Element* Find(long id) const;
  // The child under a screen point (the tool bar lies over the title), the
  // client when the point is on none of them, kNoChild outside the client.
  long ChildAt(int x, int y) const;
  // First / last child from the client; next / previous sibling from a child.
  // kNoChild when there is none that way.
  long Navigate(long from, Direction direction) const;
};

// Where the window is: its client area's top-left corner on the screen and
// the resolution the 96-dpi layout is drawn at.
struct Placement {
  layout::Point origin;
  int dpi = layout::kDesignDpi;
  bool hasKeyboard = false;  // the window has the keyboard focus
};

Tree Describe(const TfMain& form, const MenuFocus& focus, const Placement& placement);

// The id of the child that stands for a row or tool button in that tree, or
// kNoChild (a hidden row, no item).
long ChildId(const MenuFocus& focus, MenuItem item);

}  // namespace accessible
