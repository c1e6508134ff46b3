// Which item of the menu is hot, and why: one state shared by the pointer and
// the keyboard, where the latest input wins. The window layer reports the
// pointer's rows and buttons and the keys; this moves the hot item, gives the
// rows the keyboard enters and leaves their looks, and says what to redraw
// and what to activate. The pointer's own looks stay with its handlers
// (lProg_1MouseEnter, ImStartupMouseMove), which the window calls first.
#pragma once

#include <array>
#include <vector>

#include "ui/uMain.h"

// A row or a tool button: what a person can reach in the menu.
struct MenuItem {
  enum class Kind : unsigned char { None, Row, ToolButton };
  Kind kind = Kind::None;
  int index = -1;  // 0-based, in TfMain::lProg or ToolBar1.buttons

  static MenuItem Row(int i) { return MenuItem{Kind::Row, i}; }
  static MenuItem Button(int i) { return MenuItem{Kind::ToolButton, i}; }
  bool IsRow() const { return kind == Kind::Row; }
  bool IsButton() const { return kind == Kind::ToolButton; }
  explicit operator bool() const { return kind != Kind::None; }
  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

// The position of `item` in `items`, or -1.
inline int IndexOf(const std::vector<MenuItem>& items, MenuItem item) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  return -1;
}

enum class HotCause : unsigned char { None, Pointer, Keyboard };

enum class MenuKey : unsigned char { Tab, ShiftTab, Down, Up, Home, End, Enter, Space, Escape, Back };

class MenuFocus {
public:
  explicit MenuFocus(TfMain& form) : form_(form) {}
  MenuFocus(const MenuFocus&) = delete;
  MenuFocus& operator=(const MenuFocus&) = delete;

  // What an input asks of the window.
  struct Outcome {
    MenuItem activate;               // click this row / press this button, as the pointer would
    std::array<MenuItem, 2> redraw;  // drawn otherwise now (hot glyph, focus rectangle)
    bool keyboardMoved = false;      // the keyboard's item changed (a screen reader's focus)
  };

  // Tab / Shift+Tab: the next / previous of the visible rows then the tool
  // buttons; Down / Up: the next / previous visible row; Home / End: the
  // first / last visible row. From no hot item: the first / the last; all
  // wrap. Enter, Space: activate the hot item. Escape: the keyboard's hot row
  // is hot no more. Back (Backspace, Alt+Left): press "Retour", when it is
  // there.
  Outcome Key(MenuKey key);
  // A character typed alone or with Alt: the visible rows whose caption marks
  // it. One row: made hot and activated. Several: the next of them after the
  // hot item is made hot, nothing activated. False when no row marks it.
  bool Mnemonic(wchar_t typed, Outcome& outcome);

  // The pointer entered a row (after its enter handler ran).
  Outcome PointerEnteredRow(const Label& row);
  // The pointer is over tool button `index`, or over none of them.
  Outcome PointerOverButton(int index);
  Outcome PointerOffButtons();
  // The pointer moved over the background (after its handler ran): nothing is
  // hot and the focus rectangle hides again.
  Outcome PointerOverBackground();

  // The window's UI state (UISF_HIDEFOCUS): whether focus rectangles hide.
  Outcome SetFocusHidden(bool hidden);
  // Rows were shown, hidden or moved: a hot row no longer shown is dropped.
  Outcome RowsChanged();
  // Another menu is shown (the form has put every row at rest): nothing is
  // hot for the pointer, which must move to make a row hot. Shown by the
  // keyboard (or a screen reader), its row is hot for the keyboard: after
  // going back the row that had opened the menu left, else the first row.
  Outcome MenuReplaced(bool byKeyboard);

  MenuItem Hot() const { return hot_; }
  HotCause Cause() const { return cause_; }
  MenuItem KeyboardItem() const { return cause_ == HotCause::Keyboard ? hot_ : MenuItem{}; }
  MenuItem PointerItem() const { return cause_ == HotCause::Pointer ? hot_ : MenuItem{}; }
  bool FocusHidden() const { return focusHidden_; }
  // The item that shows a focus rectangle while the window has the keyboard.
  MenuItem FocusRectangleItem() const { return focusHidden_ ? MenuItem{} : KeyboardItem(); }

  // The visible rows, in screen order; with the tool buttons after them:
  // the Tab order.
  std::vector<MenuItem> Rows() const;
  std::vector<MenuItem> TabStops() const;

private:
  Outcome MoveTo(MenuItem item, HotCause cause);
  Outcome MoveByKeyboard(MenuItem item);
  bool Reachable(MenuItem item) const;

  TfMain& form_;
  MenuItem hot_;
  HotCause cause_ = HotCause::None;
  bool focusHidden_ = true;  // as Windows starts a window: cues come with the keyboard
};
