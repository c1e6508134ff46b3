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

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (observer_) observer_->TimerChanged(enabled_, interval_);
}
