// Drives the menu's input model as the window does, with named steps, and
// writes down everything its outcomes ask, in the order it is asked: the
// effects carried out before each handler, the handler, the rest.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Failure.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/ModuleState.h"
#include "ui/MenuInput.h"
#include "ui/uMain.h"

// A menu file: its captions (none: no configuration, the six design rows),
// and keys per entry ("Hint", "Menu", "Action64"...). Each entry launches
// setupN.exe, which exists, unless it says otherwise.
struct MenuFile {
  std::vector<std::wstring> captions;
  std::map<int, std::map<std::wstring, std::wstring>> keys;
};

// A short list of an outcome, for comparing.
template <class T, std::size_t N>
std::vector<T> List(const FewItems<T, N>& items) {
  return std::vector<T>(items.begin(), items.end());
}

class MenuDriver final : private IInputHost, private IControlObserver {
public:
  // `files`: name -> file, relative to D:\menu\; "start.ini" is shown first.
  explicit MenuDriver(const std::map<std::wstring, MenuFile>& files) {
    ResetModuleState();
    for (const auto& [name, file] : files) Write(name, file);
    form.ImStartup.SetSize(648, 739);
    form.FormCreate();
    form.FitRowsOnPanel();
    for (Control* child : form.Children()) child->SetObserver(this);
    form.ImStartupMouseMove();  // every row at rest
  }
  explicit MenuDriver(const MenuFile& start) : MenuDriver(std::map<std::wstring, MenuFile>{{L"start.ini", start}}) {}
  ~MenuDriver() {
    for (Control* child : form.Children()) child->SetObserver(nullptr);
    ResetModuleState();
  }

  // One step:
  //   move:P down:P up:P dbl:P cursor:P  the pointer at P
  //   key:K (Tab Down Up Home End Enter Space Esc Back Left Right F4, with "S-"
  //   for Shift and "A-" for Alt), char:x, char:A-x
  //   focus, blur (the keyboard focus), lost (the capture), leave (the
  //   pointer left the window), tick (the tip's timer, the pointer at the
  //   last move) or tick:P, run (the unattended launch's timer), do:I (a
  //   screen reader's default action), hide, show (Windows' focus cues),
  //   looks (Windows' settings changed)
  // where P is rowN, bg (the background), title, out (off the window), or a
  // tool button (Retour, Reduire, Fermer), and I is rowN or a tool button.
  // Returns the outcome; its record is added to `trace`.
  InputOutcome Step(const std::string& step) {
    const std::size_t colon = step.find(':');
    const std::string verb = step.substr(0, colon);
    const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
    using Kind = InputEvent::Kind;
    InputEvent e;
    if (verb == "move" || verb == "down" || verb == "up" || verb == "dbl" || verb == "cursor") {
      const layout::Point p = Point(arg);
      static const std::map<std::string, Kind> kinds = {{"move", Kind::PointerMoved}, {"down", Kind::ButtonDown},
                                                        {"up", Kind::ButtonUp},       {"dbl", Kind::DoubleClick},
                                                        {"cursor", Kind::CursorWanted}};
      e = InputEvent::At(kinds.at(verb), p.x, p.y);
      if (verb == "move") last_ = p;
    } else if (verb == "key") {
      e = Key(arg);
    } else if (verb == "char") {
      const bool alt = arg.rfind("A-", 0) == 0;
      e = InputEvent::Typed(static_cast<wchar_t>(arg[alt ? 2 : 0]), alt);
    } else if (verb == "tick") {
      const layout::Point p = arg.empty() ? last_ : Point(arg);
      e = InputEvent::TimerFired(InputTimer::Tip, p.x, p.y);
    } else if (verb == "do") {
      e = InputEvent::Default(Item(arg));
    } else {
      static const std::map<std::string, InputEvent> plain = {
          {"focus", InputEvent::Of(Kind::FocusGained)},  {"blur", InputEvent::Of(Kind::FocusLost)},
          {"lost", InputEvent::Of(Kind::CaptureLost)},   {"leave", InputEvent::Of(Kind::PointerLeft)},
          {"run", InputEvent::TimerFired(InputTimer::RunProgram)}, {"hide", InputEvent::Ui(true)},
          {"show", InputEvent::Ui(false)},           {"looks", InputEvent::Of(Kind::LooksChanged)}};
      const auto found = plain.find(step);
      if (found == plain.end()) {
        ADD_FAILURE() << "unknown step " << step;
        return {};
      }
      e = found->second;
    }
    const std::size_t first = trace.size();
    runBars_.clear();
    runEntries_.clear();
    InputOutcome out = input.Handle(e);
    Record(out);
    // Each handler's place in the trace gets its name, from the record of
    // calls and the tool bar as it was when the handler ran.
    std::size_t call = 0;
    for (std::size_t i = first; i < trace.size(); ++i)
      if (trace[i] == kRun && call < out.calls.size() && call < runBars_.size()) {
        const HandlerCall& c = out.calls[call];
        const std::vector<ToolButton>& bar = runBars_[call++];
        const std::string button = c.index >= 0 && c.index < static_cast<int>(bar.size()) ? CommandName(bar[c.index].command) : "?";
        trace[i] = Name(c, button);
        if (c.handler == Handler::lProg_Click) activated.push_back("entry " + std::to_string(runEntries_[call - 1][c.index]));
        if (c.handler == Handler::ToolButtonClick) activated.push_back(button);
      }
    return out;
  }

  // Steps separated by blanks.
  void Run(const std::string& steps) {
    std::istringstream in(steps);
    for (std::string step; in >> step;) Step(step);
  }

  // "row2/key", "Fermer/pointer", "none".
  std::string Hot() const {
    const MenuFocus& focus = input.Focus();
    const std::string cause = focus.Cause() == HotCause::Keyboard  ? "/key"
                              : focus.Cause() == HotCause::Pointer ? "/pointer"
                                                                   : "";
    return ItemName(focus.Hot()) + cause;
  }

  // One letter a visible row: H highlighted, b resting blue, r resting red.
  std::string Looks() const {
    std::string looks;
    for (const auto& row : form.lProg) {
      if (!row->Visible()) continue;
      const FontLook& f = row->Font();
      if (f.bold && f.sizePt == 13 && f.color == colors::White) looks += 'H';
      else if (f.bold && f.sizePt == 12 && f.color == colors::RowBlue) looks += 'b';
      else if (f.bold && f.sizePt == 12 && f.color == colors::Red) looks += 'r';
      else looks += '?';
    }
    return looks;
  }

  std::string ItemName(MenuItem item) const {
    if (item.IsRow()) return "row" + std::to_string(item.index + 1);
    if (item.IsButton() && item.index < static_cast<int>(form.ToolBar1.buttons.size())) return ButtonName(item.index);
    return "none";
  }

  FakePlatform platform;
  TfMain form{platform.services, CommandLine(L"launcher.exe")};
  MenuInput input{form, *this, 96};
  std::vector<std::string> trace;      // everything the outcomes asked, in order
  std::vector<std::string> activated;  // "entry N" for a row's click, a button's name
  // The form's controls the window would repaint for their own changes.
  std::vector<std::wstring> controlRepaints;

private:
  static constexpr const char* kRun = "\x01";

  void Write(const std::wstring& name, const MenuFile& file) {
    const std::wstring ini = L"D:\\menu\\" + name;
    if (file.captions.empty()) return;  // no configuration: the design rows
    platform.existingFiles.insert(ini);
    platform.SetProfile(ini, L"Application", L"Titre", L"Menu " + name);
    platform.SetProfile(ini, L"Application", L"NbProgs", std::to_wstring(file.captions.size()));
    for (std::size_t n = 1; n <= file.captions.size(); ++n) {
      const std::wstring section = L"Programme_" + std::to_wstring(n);
      platform.SetProfile(ini, section, L"Titre", file.captions[n - 1]);
      platform.SetProfile(ini, section, L"Action", L"setup" + std::to_wstring(n) + L".exe");
      platform.existingFiles.insert(L"D:\\menu\\setup" + std::to_wstring(n) + L".exe");
      if (const auto keys = file.keys.find(static_cast<int>(n)); keys != file.keys.end())
        for (const auto& [key, value] : keys->second) platform.SetProfile(ini, section, key, value);
    }
  }

  // IInputHost: the effects are written down; a failure a handler raises is
  // "shown" as the window shows it.
  void CarryOut(const InputEffects& effects) override { Record(effects); }
  bool RunHandler(HandlerRef handler) override {
    trace.push_back(kRun);
    runBars_.push_back(form.ToolBar1.buttons);
    std::array<int, kRowCount>& entries = runEntries_.emplace_back();
    for (int i = 0; i < kRowCount; ++i) entries[i] = form.lProg[i]->EntryNumber();
    try {
      handler();
      return true;
    } catch (const Failure&) {
      trace.push_back("failure shown");
      return false;
    }
  }
  // The window is the controls' observer and passes their changes on.
  void ControlChanged(const Control& control, Change what) override {
    if (what == Change::Font || what == Change::Caption) controlRepaints.push_back(control.Name());
    input.ControlChanged(control, what);
  }

  void Record(const InputOutcome& o) {
    Record(static_cast<const InputEffects&>(o));
    if (o.cursor == PointerShape::Hand) trace.push_back("cursor hand");
    if (o.cursor == PointerShape::Arrow) trace.push_back("cursor arrow");
    if (o.cursor == PointerShape::Busy) trace.push_back("cursor busy");
    if (!o.handled) trace.push_back("to Windows");
  }
  void Record(const InputEffects& o) {
    for (MenuItem item : o.repaint) trace.push_back("repaint " + ItemName(item));
    if (o.focusCuesHidden) trace.push_back(*o.focusCuesHidden ? "cues hidden" : "cues shown");
    if (o.capture == CaptureChange::Take) trace.push_back("capture");
    if (o.capture == CaptureChange::Release) trace.push_back("release");
    if (o.trackLeave) trace.push_back("track leave");
    if (o.tip == TipChange::Arm) trace.push_back("tip arm");
    if (o.tip == TipChange::Disarm) trace.push_back("tip disarm");
    if (o.tip == TipChange::Show) trace.push_back("tip show " + ItemName(o.tipItem));
    for (const ReaderEvent& r : o.readers) {
      static const char* const kinds[] = {"focus ", "state ", "reorder ", "name "};
      trace.push_back(kinds[static_cast<int>(r.kind)] + std::to_string(r.child));
    }
  }

  static std::string Name(const HandlerCall& call, const std::string& button) {
    switch (call.handler) {
      case Handler::lProg_1MouseEnter: return "lProg_1MouseEnter(row" + std::to_string(call.index + 1) + ")";
      case Handler::ImStartupMouseMove: return "ImStartupMouseMove";
      case Handler::lProg_Click: return "lProg_Click(row" + std::to_string(call.index + 1) + ")";
      case Handler::ToolButtonClick: return "ToolButtonClick(" + button + ")";
      case Handler::tmrRunProgramTimer: return "tmrRunProgramTimer";
      case Handler::AskStopAfterCurrent: return "AskStopAfterCurrent";
      case Handler::SystemLooksChanged: return "SystemLooksChanged";
    }
    return "?";
  }
  std::string ButtonName(int index) const { return CommandName(form.ToolBar1.buttons[index].command); }
  static std::string CommandName(ToolCommand command) {
    switch (command) {
      case ToolCommand::Back: return "Retour";
      case ToolCommand::Minimize: return "Reduire";
      case ToolCommand::Close: return "Fermer";
    }
    return "?";
  }

  layout::Point Point(const std::string& name) const {
    auto middle = [](const Rect& r) { return layout::Point{r.left + r.width / 2, r.top + r.height / 2}; };
    if (name.rfind("row", 0) == 0) return middle(form.lProg[std::stoi(name.substr(3)) - 1]->Bounds());
    if (name == "bg") return {324, 258};
    if (name == "title") return {100, 215};
    if (name == "out") return {-20, -20};
    for (std::size_t i = 0; i < form.ToolBar1.buttons.size(); ++i)
      if (CommandName(form.ToolBar1.buttons[i].command) == name) return middle(form.ToolBar1.ButtonBounds(i));
    ADD_FAILURE() << "unknown place " << name;
    return {};
  }
  MenuItem Item(const std::string& name) const {
    if (name.rfind("row", 0) == 0) return MenuItem::Row(std::stoi(name.substr(3)) - 1);
    for (std::size_t i = 0; i < form.ToolBar1.buttons.size(); ++i)
      if (CommandName(form.ToolBar1.buttons[i].command) == name) return MenuItem::Button(static_cast<int>(i));
    ADD_FAILURE() << "unknown item " << name;
    return {};
  }
  static InputEvent Key(std::string name) {
    bool shift = false, alt = false;
    for (;;) {
      if (name.rfind("S-", 0) == 0) shift = true;
      else if (name.rfind("A-", 0) == 0) alt = true;
      else break;
      name = name.substr(2);
    }
    static const std::map<std::string, InputKey> keys = {
        {"Tab", InputKey::Tab},     {"Down", InputKey::Down},   {"Up", InputKey::Up},
        {"Home", InputKey::Home},   {"End", InputKey::End},     {"Enter", InputKey::Enter},
        {"Space", InputKey::Space}, {"Esc", InputKey::Escape},  {"Back", InputKey::Backspace},
        {"Left", InputKey::Left},   {"Right", InputKey::Right}, {"F4", InputKey::Other}};
    const auto found = keys.find(name);
    if (found == keys.end()) ADD_FAILURE() << "unknown key " << name;
    return InputEvent::KeyDown(found == keys.end() ? InputKey::Other : found->second, shift, alt);
  }

  layout::Point last_{-1, -1};
  // The tool bar and the rows' entries at each handler run of a step.
  std::vector<std::vector<ToolButton>> runBars_;
  std::vector<std::array<int, kRowCount>> runEntries_;
};
