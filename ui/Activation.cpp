// A click on a row: read the entry's command, pick the 32- or 64-bit one,
// split it, launch it and record the entry; or, for an entry with a Menu,
// show that menu.
#include "launch/EntryCommand.h"
#include "launch/RunProgram.h"
#include "os/UOSInfo.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/uMain.h"

std::optional<LaunchOutcome> TfMain::lProg_Click(Label& sender) {
  const ProfileFile ini(services_.profile, ConfigurationPath());
  const std::wstring entry = text::Decimal(sender.EntryNumber());
  const std::wstring section = menu::EntrySection(sender.EntryNumber());

  // Opening a menu launches nothing, so the entry is not recorded.
  if (const std::wstring subMenu = ini.ReadString(section, menu::kMenu, L""); !subMenu.empty()) {
    OpenMenu(subMenu, sender);
    return std::nullopt;
  }

  const std::wstring command64 = ini.ReadString(section, menu::kAction64, L"");
  // The WOW64 question is asked only when there is a 64-bit command to choose.
  const bool use64 = !command64.empty() && TOSInfo::IsWow64(services_.wow64);
  const std::wstring key = use64 ? menu::kAction64 : menu::kAction;
  const std::wstring command = ini.ReadString(section, key, L"");

  const std::wstring folder = LauncherFolder();
  const SplitCommand split = ReadEntryCommand(command, ini.DroppedDoubleQuotes(section, key), folder,
                                              [&](const std::wstring& path) { return services_.files.FileExists(path); });
  const LaunchOutcome outcome = RunProgram(services_, split.target, split.parameters, folder, split.quoted);
  if (uMain::LaunchedList) uMain::LaunchedList->Add(entry);
  return outcome;
}
