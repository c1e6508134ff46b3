// The custom skin: where the configuration says it is.
#include "platform/ProfileFile.h"
#include "ui/uMain.h"

std::wstring TfMain::SkinPath() const {
  // The creation sequence has not chosen the configuration yet: the same
  // choice, made here without touching IniFileName.
  const std::wstring configuration = LauncherFolder() + ChosenIniFileName();
  if (!services_.files.FileExists(configuration)) return {};
  const std::wstring name = ProfileFile(services_.profile, configuration).ReadString(L"Application", L"Skin", L"");
  if (name.empty()) return {};
  const std::wstring path = LauncherFolder() + name;
  return services_.files.FileExists(path) ? path : std::wstring();
}
