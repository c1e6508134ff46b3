#include "ui/RunSwitches.h"

#include "launch/ResolveEnvFolder.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

constexpr std::wstring_view kLogPrefix = L"/LOG=";

bool IsAbsolute(const std::wstring& path) {
  return path.find(L':') == 1 || path.find_first_of(L"\\/") == 0;
}

}  // namespace

RunSwitches ReadRunSwitches(const CommandLine& args) {
  RunSwitches switches;
  bool logGiven = false;
  for (std::size_t i = 3; i <= args.Count(); ++i) {
    const std::wstring arg = args.Argument(i);
    const std::wstring upper = text::UpperAZ(arg);
    if (upper == L"/WAIT") {
      switches.wait = true;
    } else if (upper == L"/QUIET") {
      switches.quiet = true;
    } else if (upper.rfind(kLogPrefix, 0) == 0 && arg.size() > kLogPrefix.size() && !logGiven) {
      switches.log = arg.substr(kLogPrefix.size());
      logGiven = true;
    } else if (switches.refused.empty()) {
      switches.refused = arg;
    }
  }
  return switches;
}

LogPlace LogPlaceFor(const RunSwitches& switches, const std::wstring& modulePath, IEnvironment& environment) {
  if (!switches.log.empty())
    return {true, text::Fill(IsAbsolute(switches.log) ? "%2" : "%1%2", {paths::FolderPart(modulePath), switches.log})};
  if (!switches.quiet) return {};
  std::wstring folder = L"TEMP";
  if (!ResolveEnvFolder(environment, folder) && !ResolveEnvFolder(environment, folder = L"TMP")) return {true, {}};
  return {true, text::Fill("%1%2", {folder, paths::ChangeExtension(paths::NamePart(modulePath), L".log")})};
}
