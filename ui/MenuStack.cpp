#include "ui/MenuStack.h"

void MenuStack::Push(Page page) {
  if (pages_.size() == kMaxDepth) pages_.pop_front();
  pages_.push_back(std::move(page));
}
