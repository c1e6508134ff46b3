// The creation sequence: configuration file, title, rows, launched list and
// the automatic launch.
#include "platform/OwnWords.h"
#include <algorithm>

#include "platform/ProfileFile.h"
#include "ui/uMain.h"


void TfMain::FormCreate() {
  clientHeight_ = ImStartup.Bounds().height;
  clientWidth_ = ImStartup.Bounds().width;

  uMain::IniFileName = configurationName_;
  const bool unattended = !args_.Argument(2).empty();
  const std::wstring path = ConfigurationPath();
  if (unattended) services_.log.Write(services_.words.Pattern(Word::LogRunStarts), {args_.Raw(), path});
  if (services_.files.FileExists(path)) {
    const ProfileFile ini(services_.profile, path);
    ReadMenu(ini);
    configuredPalette_ = ReadPalette(ini);
    UseColors(ChosenPalette());
  } else {
    exitCode_ = LauncherCode(ExitCode::ConfigurationMissing);
    if (unattended) services_.log.Write(services_.words.Pattern(Word::LogConfigurationMissing), {path});
    services_.application.Terminate();
  }

  uMain::LaunchedList = std::make_unique<LaunchedEntries>();

  if (unattended) tmrRunProgram.SetEnabled(true);
}

// Step 3 of the creation sequence, for the starting menu and for every menu
// opened from a row alike. The rows it does not fill are at their design
// values: a menu shown in place of another puts them back (for the starting
// menu they already are, and nothing changes).
void TfMain::ReadMenu(const ProfileFile& ini) {
  lTitre.SetCaption(ini.ReadString(menu::kApplication, menu::kTitle, services_.words[Word::DefaultTitle].c_str()));
  const int count = ini.ReadInteger(menu::kApplication, menu::kCount, menu::kDefaultCount);
  // Entries past the tenth have no row: reading them would change nothing,
  // and a count near 2^31 would keep the menu from ever showing.
  const int filled = count > 0 ? std::min(count, kRowCount) : 0;
  ResetRowsAfter(filled);
  if (count <= 0) return;  // the design rows stay
  for (int n = 1; n <= filled; ++n) {
    const std::wstring section = menu::EntrySection(n);
    const std::wstring hint = ini.ReadString(section, menu::kHint, L"");
    const std::wstring caption = ini.ReadString(section, menu::kTitle, L"");
    SetupRow(n, count, caption, hint);
  }
  if (count <= 9)
    for (int m = kRowCount; m >= count + 1; --m) HideRow(m);
}

// The title and the rows take the colours of their looks; with none
// configured nothing changes (a property set to its value asks for nothing).
void TfMain::UseColors(const Palette& palette) {
  palette_ = palette;
  lTitre.SetFontColor(palette_.title);
  for (const auto& row : lProg) {
    if (Highlighted(*row))
      row->SetFontColor(palette_.hot);
    else
      RestRow(*row);
  }
}

Palette TfMain::ChosenPalette() const {
  IDisplaySettings& display = services_.display;
  return display.HighContrast() ? HighContrastPalette(display.Colors()) : configuredPalette_;
}

void TfMain::SystemLooksChanged() { UseColors(ChosenPalette()); }
