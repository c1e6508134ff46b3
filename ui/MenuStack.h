// The menus opened from one another in the window, for going back: a menu may
// open itself or an earlier one (a loop simply stacks), and past the depth
// limit the oldest is forgotten.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class MenuStack {
public:
  // Going back reaches this many menus at most.
  static constexpr std::size_t kMaxDepth = 32;

  // A menu left for another: its file name (as IniFileName held it) and the
  // 0-based row that opened the other one.
  struct Page {
    std::wstring file;
    int row = -1;
    friend bool operator==(const Page&, const Page&) = default;
  };

  // The shown menu is left for another; the oldest page goes when there
  // are already kMaxDepth.
  void Push(Page page);
  // The menu to go back to; the stack must not be empty.
  const Page& Top() const { return pages_.back(); }
  void Pop() { pages_.pop_back(); }
  bool Empty() const { return pages_.empty(); }
  std::size_t Depth() const { return pages_.size(); }

private:
  std::vector<Page> pages_;  // the oldest first
};
