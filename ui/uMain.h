// The main window: its controls, its handlers and the module state shared by
// them. The window layer (window/) draws the controls and routes Windows
// messages to the handlers; everything here is plain logic.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "launch/LaunchOutcome.h"
#include "launch/MenuKeys.h"
#include "platform/Services.h"
#include "ui/CommandLine.h"
#include "ui/Controls.h"
#include "ui/ExitCode.h"
#include "ui/LaunchedEntries.h"
#include "ui/Palette.h"

namespace uMain {
// The configuration file name: argument 1 unchanged, or "start.ini".
extern std::wstring IniFileName;
// Entry numbers, as decimal text, of the entries activated during this run.
// Created by the creation sequence, destroyed by the close handler.
extern std::unique_ptr<LaunchedEntries> LaunchedList;
}  // namespace uMain

inline constexpr int kRowCount = menu::kRows;
inline constexpr const wchar_t* kApplicationTitle = L"Pelorin - Menu";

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
  // What became of the launch; a failure raised by it is not caught here.
  LaunchOutcome lProg_Click(Label& sender);
  void ToolButton1Click();
  void ToolButton2Click();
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

  // The text colours in use: built in, or the configuration's.
  const Palette& Colors() const { return palette_; }

  // Rows.
  void SetupRow(int n, int count, const std::wstring& caption, const std::wstring& tip);
  void HideRow(int m);
  // The first label among the children whose name is exactly `name`.
  Label* FindRow(const std::wstring& name);

  // Menus of more than ten entries place rows below the panel; this moves
  // the shown rows back onto it, spaced as for ten entries.
  void FitRowsOnPanel();

  // Folder of the launcher's own executable, ending in a backslash.
  std::wstring LauncherFolder() const;
  // The picture named by `Skin` of section `Application` of the chosen
  // configuration, joined to the launcher folder as the configuration name
  // is; empty when the key is absent or names no file. Read before the
  // creation sequence, so that the picture can size itself to it.
  std::wstring SkinPath() const;
  const CommandLine& Arguments() const { return args_; }
  Services& Platform() { return services_; }

  // What the process returns: 0 after a normal run; for an unattended
  // launch, what became of it.
  int ProcessExitCode() const { return static_cast<int>(exitCode_); }

private:
  std::wstring ConfigurationPath() const;
  void UseColors(const Palette& palette);

  Services& services_;
  CommandLine args_;
  // Argument 1, or "start.ini" when it is absent: chosen once, when the form
  // is made, so that the skin (read before the creation sequence) and the
  // creation sequence, which assigns it to IniFileName, use the same name.
  const std::wstring configurationName_;
  std::vector<Control*> children_;
  Palette palette_;
  ExitCode exitCode_ = ExitCode::Ok;
  int clientWidth_ = 678;
  int clientHeight_ = 749;
};
