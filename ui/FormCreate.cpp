// The creation sequence: configuration file, title, rows, launched list and
// the automatic launch.
#include <algorithm>

#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/uMain.h"

namespace {
const std::wstring kDefaultTitle = L"S\u00e9lectionner l'action \u00e0 effectuer";
}

void TfMain::FormCreate() {
  clientHeight_ = ImStartup.Bounds().height;
  clientWidth_ = ImStartup.Bounds().width;

  uMain::IniFileName = ChosenIniFileName();

  const std::wstring path = ConfigurationPath();
  if (services_.files.FileExists(path)) {
    const ProfileFile ini(services_.profile, path);
    lTitre.SetCaption(ini.ReadString(L"Application", L"Titre", kDefaultTitle));
    const int count = ini.ReadInteger(L"Application", L"NbProgs", 0);
    if (count > 0) {
      // Entries past the tenth have no row: reading them would change
      // nothing, and a count near 2^31 would keep the menu from ever showing.
      const int filled = std::min(count, kRowCount);
      for (int n = 1; n <= filled; ++n) {
        const std::wstring section = L"Programme_" + text::Decimal(n);
        const std::wstring hint = ini.ReadString(section, L"Hint", L"");
        const std::wstring caption = ini.ReadString(section, L"Titre", L"");
        SetupRow(n, count, caption, hint);
      }
      if (count <= 9)
        for (int m = kRowCount; m >= count + 1; --m) HideRow(m);
    }
  } else {
    exitCode_ = ExitCode::ConfigurationMissing;
    services_.application.Terminate();
  }

  uMain::LaunchedList = std::make_unique<LaunchedEntries>();

  if (!args_.Argument(2).empty()) tmrRunProgram.SetEnabled(true);
}
