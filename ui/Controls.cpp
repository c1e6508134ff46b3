#include "ui/Controls.h"

void Control::SetTop(int top) {
  if (bounds_.top == top) return;
  bounds_.top = top;
  Notify(Change::Bounds);
}

void Control::SetSize(int width, int height) {
  if (bounds_.width == width && bounds_.height == height) return;
  bounds_.width = width;
  bounds_.height = height;
  Notify(Change::Bounds);
}

void Control::SetBounds(const Rect& bounds) {
  if (bounds_ == bounds) return;
  bounds_ = bounds;
  Notify(Change::Bounds);
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Notify(Change::Visible);
}

void Label::SetCaption(const std::wstring& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Notify(Change::Caption);
}

void Label::SetHint(const std::wstring& hint) {
  if (hint_ == hint) return;
  hint_ = hint;
  Notify(Change::Hint);
}

void Label::SetShowHint(bool show) {
  if (showHint_ == show) return;
  showHint_ = show;
  Notify(Change::Hint);
}

void Label::SetBold(bool bold) {
  if (font_.bold == bold) return;
  font_.bold = bold;
  Notify(Change::Font);
}

void Label::SetFontSize(int sizePt) {
  if (font_.sizePt == sizePt) return;
  font_.sizePt = sizePt;
  Notify(Change::Font);
}

void Label::SetFontColor(Color color) {
  if (font_.color == color) return;
  font_.color = color;
  Notify(Change::Font);
}

void ToolBar::SetButtons(std::vector<ToolButton> list) {
  if (buttons == list) return;
  const Rect now = Bounds();
  const int width = static_cast<int>(list.size()) * kButtonWidth;
  buttons = std::move(list);
  const Rect bounds{now.left + now.width - width, now.top, width, now.height};
  if (bounds == now)
    Notify(Change::Bounds);
  else
    SetBounds(bounds);
}

int ToolBar::IndexOf(ToolCommand command) const {
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].command == command) return static_cast<int>(i);
  return -1;
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (observer_) observer_->TimerChanged(enabled_, interval_);
}
