#include "ui/MenuStack.h"

void MenuStack::Push(Page page) {
  if (pages_.size() == kMaxDepth) pages_.erase(pages_.begin());
  pages_.push_back(std::move(page));
}
