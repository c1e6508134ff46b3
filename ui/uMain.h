// The main window: its controls, its handlers and the module state shared by
// them. The window layer (window/) draws the controls and routes Windows
// messages to the handlers; everything here is plain logic.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/LaunchOutcome.h"
#include "menu/MenuKeys.h"
#include "platform/Services.h"
#include "ui/ApplicationTitle.h"
#include "ui/CommandLine.h"
#include "ui/Controls.h"
#include "ui/ExitCode.h"
#include "ui/LaunchedEntries.h"
#include "ui/MenuStack.h"
#include "ui/Palette.h"
#include "ui/RunSwitches.h"

class ProfileFile;

namespace uMain {
// The configuration file name: argument 1 unchanged, or "start.ini"; while
// a menu opened from another is shown, that menu's name (its rows' clicks
// read it).
extern std::wstring IniFileName;
// Entry numbers, as decimal text, of the entries activated during this run
// in the menu shown (the marks of the others wait in the form until they are
// shown again). Created by the creation sequence, destroyed by the close
// handler.
extern std::unique_ptr<LaunchedEntries> LaunchedList;
}  // namespace uMain

inline constexpr int kRowCount = menu::kRows;

class TfMain {
public:
  TfMain(Services& services, CommandLine args);
  TfMain(const TfMain&) = delete;
  TfMain& operator=(const TfMain&) = delete;

  // Components, in the order of the window's children.
  Picture ImStartup{L"ImStartup"};
  Label lTitre;
  std::array<std::unique_ptr<Label>, kRowCount> lProg;  // lProg_1 .. lProg_10
  ToolBar ToolBar1;
  Timer tmrRunProgram{1};

  // The window's direct children in their order (picture, title, rows, tool bar).
  const std::vector<Control*>& Children() const { return children_; }

  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }

  // Handlers.
  void FormCreate();
  void FormClose();
  void lProg_1MouseEnter(Label& sender);
  void ImStartupMouseMove();
  // What became of the launch, or nothing when the entry opens a menu
  // instead (shown, or the missing-file message), or when the rows do not
  // react (Busy); a failure raised by the launch is not caught here. An
  // entry with a Suite runs its entries in turn, each waited for.
  std::optional<LaunchOutcome> lProg_Click(Label& sender);
  // The window asks to close: true when it may; while a program is waited
  // for, it asks "Arrêter après le programme en cours ?" instead, and on
  // "Oui" the window closes after that program.
  bool FormCloseQuery();
  void ToolButton1Click();
  void ToolButton2Click();
  // "Retour": the menu this one was opened from, again.
  void ToolButton3Click();
  void tmrRunProgramTimer();
  // The click handler of ToolBar1.buttons[index]; nothing for another index.
  void ToolButtonClick(std::size_t index);

  // Row looks, shared by the pointer's handlers and the keyboard: the
  // highlighted look of a hot row, and the resting look (red once launched).
  void HighlightRow(Label& row);
  void RestRow(Label& row);
  // Whether the row's entry stands in LaunchedList.
  bool Launched(const Label& row) const;
  // The 0-based index of a row in lProg, or -1 (the title).
  int RowIndex(const Label& label) const;

  // The colours in use: built in, the configuration's, or under high
  // contrast the system's.
  const Palette& Colors() const { return palette_; }
  // Windows' high contrast or its colours changed: the title and the rows
  // take the colours chosen now, each keeping its look (highlighted, at
  // rest, launched).
  void SystemLooksChanged();
  // Whether the row has the highlighted look (the pointer's or the
  // keyboard's row, the entry under way).
  static bool Highlighted(const Label& row);

  // The menu's language is written right to left: captions, title and tips
  // read right to left (still centred), and the keys that go left and right
  // are mirrored. Set before the creation sequence; left to right unless set.
  bool RightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }

  // Rows.
  void SetupRow(int n, int count, const std::wstring& caption, const std::wstring& tip);
  void HideRow(int m);
  // The first label among the children whose name is exactly `name`.
  Label* FindRow(const std::wstring& name);

  // Menus of more than ten entries place rows below the panel; this moves
  // the shown rows back onto it, spaced as for ten entries.
  void FitRowsOnPanel();

  // Menus opened from rows (Menus.cpp). The `Menu` of the row's entry in
  // the shown menu, empty when the entry launches.
  std::wstring MenuOf(const Label& row) const;
  // The `Suite` of the row's entry in the shown menu, empty when it has none.
  std::wstring SuiteOf(const Label& row) const;
  // Increases each time another menu is shown, so the window knows to reset
  // the hot item and tell screen readers.
  unsigned MenuSerial() const { return menuSerial_; }
  // The menus "Retour" can go back to.
  std::size_t OpenedDepth() const { return openedFrom_.Depth(); }
  // When the shown menu was reached by going back: the 0-based row that had
  // opened the menu left; -1 otherwise.
  int ResumeRow() const { return resumeRow_; }

  // Folder of the launcher's own executable, ending in a backslash.
  std::wstring LauncherFolder() const;
  // The picture named by `Skin` of section `Application` of the chosen
  // configuration, joined to the launcher folder as the configuration name
  // is; empty when the key is absent or names no file. Read before the
  // creation sequence, so that the picture can size itself to it.
  std::wstring SkinPath() const;
  const CommandLine& Arguments() const { return args_; }
  Services& Platform() { return services_; }
  // The launcher's own words in the run's language.
  const OwnWords& Words() const { return services_.words; }

  // What the process returns: 0 after a normal run; for an unattended
  // launch, what became of it (the program's own code once it was waited for).
  int ProcessExitCode() const { return static_cast<int>(exitCode_.value); }
  // The end of the run: an unattended run writes its exit code to its log,
  // and returns 11 instead of 0 when the log could not be written.
  int FinishRun();

  // While a program is waited for (a suite, an unattended /wait): the rows
  // do not react, "Retour" neither, and closing asks first.
  bool Busy() const { return busy_; }
  // Escape while busy: asks "Arrêter après le programme en cours ?"; "Oui"
  // stops a suite after the program under way (no program is ever killed).
  void AskStopAfterCurrent() { AskStop(false); }

private:
  std::wstring ConfigurationPath() const;
  void UseColors(const Palette& palette);
  // The system's colours under high contrast, else the configuration's.
  Palette ChosenPalette() const;
  // The creation sequence's reading of a menu file: title, entries, rows.
  void ReadMenu(const ProfileFile& ini);
  // Rows `filled` + 1 to 10 back to their design-time values.
  void ResetRowsAfter(int filled);
  // Shows the menu file `name` (relative to the launcher folder) in place
  // of the shown one; false, after the missing-file message, when there is
  // no such file (nothing changes then).
  bool ShowMenu(const std::wstring& name);
  void OpenMenu(const std::wstring& name, const Label& from);
  void UseMarksOf(const std::wstring& name);
  void UpdateToolBar();

  // Activation.cpp: a row's entry launched, waited for when `wait`, or its
  // suite run (always waited for).
  std::optional<LaunchResult> ActivateRow(Label& sender, bool wait);
  // `startedTarget`: for a launch that waits, the target as it was started.
  LaunchResult LaunchEntry(const ProfileFile& ini, int entry, const std::wstring& caption, bool wait,
                           std::wstring* startedTarget = nullptr);
  // Suite.cpp.
  LaunchResult RunSuite(const ProfileFile& ini, int entry, const std::wstring& suite);
  // The row that shows entry `entry` of the shown menu, or nullptr.
  Label* RowOfEntry(int entry);
  void AskStop(bool close);
  class BusyScope;

  Services& services_;
  CommandLine args_;
  // Argument 1, or "start.ini" when it is absent: chosen once, when the form
  // is made, so that the skin (read before the creation sequence) and the
  // creation sequence, which assigns it to IniFileName, use the same name.
  const std::wstring configurationName_;
  std::vector<Control*> children_;
  Palette palette_;
  Palette configuredPalette_;  // the configuration's, for when high contrast ends
  bool rightToLeft_ = false;
  MenuStack openedFrom_;
  // The launched marks of the menus not shown, by file (paths::FileKey).
  struct MenuMarks {
    std::wstring file;
    LaunchedEntries marks;
  };
  std::vector<MenuMarks> otherMarks_;
  unsigned menuSerial_ = 0;
  int resumeRow_ = -1;
  RunSwitches switches_;
  RunCode exitCode_;
  bool busy_ = false;
  bool stopAfterCurrent_ = false;
  bool closeAfter_ = false;
  int clientWidth_ = 678;
  int clientHeight_ = 749;
};
