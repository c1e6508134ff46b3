#include "ui/WindowLayout.h"

#include <cstdint>

namespace layout {

int MulDivRound(int value, int numerator, int denominator) {
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  const std::int64_t rounded = product >= 0 ? (product + half) / denominator : (product - half) / denominator;
  return static_cast<int>(rounded);
}

Rect ScaleRect(const Rect& rect, int dpi) {
  const int left = Scale(rect.left, dpi);
  const int top = Scale(rect.top, dpi);
  return Rect{left, top, Scale(rect.left + rect.width, dpi) - left, Scale(rect.top + rect.height, dpi) - top};
}

Label* LabelAt(const std::vector<Control*>& children, int x, int y, int dpi) {
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    Control* child = *it;
    if (child->Kind() != ControlKind::Label || !child->Visible()) continue;
    const Rect r = ScaleRect(child->Bounds(), dpi);
    if (Contains(r, x, y)) return static_cast<Label*>(child);
  }
  return nullptr;
}

int ToolButtonAt(const ToolBar& bar, int x, int y, int dpi) {
  if (!bar.Visible()) return -1;
  for (std::size_t i = 0; i < bar.buttons.size(); ++i) {
    if (Contains(ScaleRect(bar.ButtonBounds(i), dpi), x, y)) return static_cast<int>(i);
  }
  return -1;
}

Point CentredIn(const Rect& area, int width, int height) {
  const auto centre = [](int start, int room, int size) { return room > size ? start + (room - size) / 2 : start; };
  return Point{centre(area.left, area.width, width), centre(area.top, area.height, height)};
}

}  // namespace layout
