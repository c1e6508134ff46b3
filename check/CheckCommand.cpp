#include "check/CheckCommand.h"

#include "check/MenuCheck.h"
#include "check/ReportJson.h"
#include "check/ReportText.h"
#include "Version.h"

namespace {

const wchar_t kUsage[] =
    L"Usage: launcher-check [--json] <menu folder | configuration file>\n"
    L"       launcher-check --version\n"
    L"Checks a menu before it is burnt: what the launcher will do with each entry, and the traps.\n"
    L"A folder means its start.ini; a file's folder is the launcher folder.\n"
    L"  --json  one JSON document instead of the text report\n"
    L"Exit status: 0 no error (warnings allowed), 1 an error, 2 a usage error.\n";

}  // namespace

CheckOutput RunCheck(const std::vector<std::wstring>& args, IFileProbe& probe, wchar_t separator) {
  bool json = false;
  std::vector<std::wstring> paths;
  bool optionsOver = false;
  for (const std::wstring& arg : args) {
    if (!optionsOver && arg == L"--") {
      optionsOver = true;
    } else if (!optionsOver && arg == L"--json") {
      json = true;
    } else if (!optionsOver && arg == L"--version") {
      return {0, L"launcher-check " LAUNCHER_VERSION_WIDE L"\n", L""};
    } else if (!optionsOver && (arg == L"--help" || arg == L"-h" || arg == L"/?")) {
      return {0, kUsage, L""};
    } else if (!optionsOver && arg.size() > 1 && arg[0] == L'-') {
      return {2, L"", L"launcher-check: unknown option " + arg + L"\n" + kUsage};
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 1 || paths[0].empty())
    return {2, L"", std::wstring(L"launcher-check: give one menu folder or configuration file\n") + kUsage};

  const MenuLocation where = LocateMenu(paths[0], probe.IsFolder(paths[0]), separator);
  const MenuReport report = CheckMenu(probe, where.file, where.folder);
  return {report.HasErrors() ? 1 : 0, json ? ReportJson(report) : ReportText(report), L""};
}
