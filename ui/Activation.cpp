// A click on a row: read the entry's command, pick the 32- or 64-bit one,
// split it, launch it and record the entry; or, for an entry with a Menu,
// show that menu; or, for one with a Suite, run its entries in turn.
#include "platform/OwnWords.h"
#include "launch/CommandVariables.h"
#include "launch/RunProgram.h"
#include "menu/Suite.h"
#include "os/UOSInfo.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/Busy.h"
#include "ui/uMain.h"

std::optional<LaunchOutcome> TfMain::lProg_Click(Label& sender) {
  const std::optional<LaunchResult> result = ActivateRow(sender, false);
  if (!result) return std::nullopt;
  return result->outcome;
}

std::optional<LaunchResult> TfMain::ActivateRow(Label& sender, bool wait) {
  // While a program is waited for, the rows do not react.
  if (busy_) return std::nullopt;
  const ProfileFile ini(services_.profile, ConfigurationPath());
  const std::wstring section = menu::EntrySection(sender.EntryNumber());

  // Opening a menu launches nothing, so the entry is not recorded.
  if (const std::wstring subMenu = ini.ReadString(section, menu::kMenu, L""); !subMenu.empty()) {
    OpenMenu(subMenu, sender);
    return std::nullopt;
  }
  const std::wstring suite = ini.ReadString(section, menu::kSuite, L"");
  const LaunchResult result = suite.empty() ? LaunchEntry(ini, sender.EntryNumber(), sender.Caption(), wait)
                                            : RunSuite(ini, sender.EntryNumber(), suite);
  // A suite refused starts nothing, and its row is not marked.
  if (uMain::LaunchedList && result.outcome != LaunchOutcome::SuiteRefused)
    uMain::LaunchedList->Add(text::Decimal(sender.EntryNumber()));
  return result;
}

namespace {

// The launcher's own file test.
class LauncherFileTest final : public IFileTest {
public:
  explicit LauncherFileTest(IFileSystem& files) : files_(files) {}
  bool Exists(const std::wstring& path) override { return files_.FileExists(path); }

private:
  IFileSystem& files_;
};

}  // namespace

LaunchResult TfMain::LaunchEntry(const ProfileFile& ini, int entry, const std::wstring& caption, bool wait,
                                 std::wstring* startedTarget) {
  const std::wstring section = menu::EntrySection(entry);
  const std::wstring command64 = ini.ReadString(section, menu::kAction64, L"");
  // The WOW64 question is asked only when there is a 64-bit command to choose.
  const bool use64 = !command64.empty() && TOSInfo::IsWow64(services_.wow64);
  const wchar_t* const key = use64 ? menu::kAction64 : menu::kAction;
  const std::wstring command = ini.ReadString(section, key, L"");
  services_.log.Write(services_.words.Pattern(Word::LogEntry), {entry, caption, key, command});

  LauncherFileTest files(services_.files);
  const ExpandedCommand read =
      ExpandEntryCommand(command, ini.DroppedDoubleQuotes(section, key), LauncherFolder(), services_.environment, files);
  for (const ExpandedVariable& variable : read.expanded) services_.log.Write(services_.words.Pattern(Word::LogVariable), {variable.name, variable.value});
  const SplitCommand& split = read.split;
  if (!wait) return {RunProgram(services_, split.target, split.parameters, LauncherFolder(), split.quoted), 0};
  const BusyScope busy(*this);
  return RunProgramAndWait(services_, split.target, split.parameters, LauncherFolder(), split.quoted, startedTarget);
}
