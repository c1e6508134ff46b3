// Plain objects for the main window's controls. The logic sets their
// properties; the window layer draws them and is told of every real change.
// Setting a property to the value it already has changes nothing and asks for
// no repaint, which keeps the pointer-feedback pass cheap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menu/Box.h"
#include "menu/MenuLayout.h"
#include "platform/Color.h"

using Rect = menu::Box;

// What changed on a control, so the window layer repaints or re-registers
// only what it must.
enum class Change { Caption, Hint, Visible, Bounds, Font };

class Control;

class IControlObserver {
public:
  virtual ~IControlObserver() = default;
  virtual void ControlChanged(const Control& control, Change what) = 0;
};

enum class ControlKind { Picture, Label, ToolBar };

class Control {
public:
  Control(std::wstring name, ControlKind kind, Rect bounds) : name_(std::move(name)), kind_(kind), bounds_(bounds) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::wstring& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }

  const Rect& Bounds() const { return bounds_; }
  void SetTop(int top);
  void SetSize(int width, int height);
  void SetBounds(const Rect& bounds);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  void SetObserver(IControlObserver* observer) { observer_ = observer; }

protected:
  void Notify(Change what) const {
    if (observer_) observer_->ControlChanged(*this, what);
  }

private:
  std::wstring name_;
  ControlKind kind_;
  Rect bounds_;
  bool visible_ = true;
  IControlObserver* observer_ = nullptr;
};

// The look of a label's text. The face is fixed per label; size is in points
// (at 96 dots per inch 12 points are 16 pixels).
struct FontLook {
  std::wstring face;
  bool bold = false;
  int sizePt = 8;
  Color color;
};

class Label : public Control {
public:
  Label(std::wstring name, Rect bounds, FontLook font, std::wstring caption, bool handCursor)
      : Control(std::move(name), ControlKind::Label, bounds), font_(std::move(font)),
        caption_(std::move(caption)), handCursor_(handCursor) {}

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& caption);

  const std::wstring& Hint() const { return hint_; }
  void SetHint(const std::wstring& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool show);

  // The entry number N of section "Programme_N"; 0 for a row the
  // configuration did not fill.
  int EntryNumber() const { return entryNumber_; }
  void SetEntryNumber(int number) { entryNumber_ = number; }

  const FontLook& Font() const { return font_; }
  void SetBold(bool bold);
  void SetFontSize(int sizePt);
  void SetFontColor(Color color);

  bool HandCursor() const { return handCursor_; }

private:
  FontLook font_;
  std::wstring caption_;
  std::wstring hint_;
  bool showHint_ = false;
  int entryNumber_ = 0;
  bool handCursor_ = false;
};

class Picture : public Control {
public:
  explicit Picture(std::wstring name) : Control(std::move(name), ControlKind::Picture, Rect{0, 0, 0, 0}) {}
};

// What a tool button does when pressed.
enum class ToolCommand : unsigned char { Back, Minimize, Close };

struct ToolButton {
  int glyph = 0;
  std::wstring hint;  // also the button's name for screen readers
  ToolCommand command = ToolCommand::Minimize;
  friend bool operator==(const ToolButton&, const ToolButton&) = default;
};

// The tool buttons stand side by side from the bar's left edge, in the order
// of `buttons` (which is also their Tab order).
class ToolBar : public Control {
public:
  static constexpr int kButtonWidth = menu::kToolButtonWidth;
  static constexpr int kButtonHeight = menu::kToolButtonHeight;

  ToolBar(std::wstring name, Rect bounds, Color background) : Control(std::move(name), ControlKind::ToolBar, bounds), background_(background) {}
  Color Background() const { return background_; }
  // Button `index` in window client pixels of the 96-dpi layout.
  Rect ButtonBounds(std::size_t index) const {
    return Rect{Bounds().left + static_cast<int>(index) * kButtonWidth, Bounds().top, kButtonWidth, kButtonHeight};
  }
  // Another set of buttons: the bar keeps its right edge and grows or
  // shrinks to the left, so the buttons already there stay in place. Told
  // to the observer as a change of bounds.
  void SetButtons(std::vector<ToolButton> buttons);
  // The button that runs `command`, or -1.
  int IndexOf(ToolCommand command) const;
  std::vector<ToolButton> buttons;

private:
  Color background_;
};

// A timer's wanted state; the window layer arms or stops the real one.
class ITimerObserver {
public:
  virtual ~ITimerObserver() = default;
  virtual void TimerChanged(bool enabled, unsigned intervalMs) = 0;
};

class Timer {
public:
  explicit Timer(unsigned intervalMs) : interval_(intervalMs) {}
  bool Enabled() const { return enabled_; }
  unsigned Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  void SetObserver(ITimerObserver* observer) { observer_ = observer; }

private:
  unsigned interval_;
  bool enabled_ = false;
  ITimerObserver* observer_ = nullptr;
};
