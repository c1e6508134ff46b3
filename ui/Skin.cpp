// The custom skin: where the configuration says it is.
#include "platform/ProfileFile.h"
#include "ui/uMain.h"

std::wstring TfMain::SkinPath() const {
  // Read before the creation sequence assigns IniFileName: the name the
  // form chose when it was made.
  const std::wstring configuration = LauncherFolder() + configurationName_;
  if (!services_.files.FileExists(configuration)) return {};
  const std::wstring name = ProfileFile(services_.profile, configuration).ReadString(menu::kApplication, menu::kSkin, L"");
  if (name.empty()) return {};
  const std::wstring path = LauncherFolder() + name;
  return services_.files.FileExists(path) ? path : std::wstring();
}
