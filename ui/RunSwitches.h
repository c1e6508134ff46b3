// The switches of an unattended run, after argument 2:
// "launcher.exe start.ini 2 /wait /quiet /log=C:\logs\poste.log", in any
// order, letter case ignored.
#pragma once

#include <string>

#include "platform/Services.h"
#include "ui/CommandLine.h"

struct RunSwitches {
  bool wait = false;   // /wait: the launcher ends when what it started has ended, with its exit code
  bool quiet = false;  // /quiet: no window, no box; every message goes to the log
  std::wstring log;    // /log=FILE, as written (relative to the launcher folder or absolute)
  // The first argument after argument 2 that is no switch of these (or a
  // second /log=, or /log= without a name): the run is refused.
  std::wstring refused;
};

RunSwitches ReadRunSwitches(const CommandLine& args);

// Where the run's log goes: /log=FILE joined to the launcher folder unless
// it is absolute ("C:\...", "\\server\..." or "\..."); without /log=, for
// /quiet only, "<launcher name>.log" in the TEMP folder (else TMP). `path` is
// empty when no folder holds it; `wanted` is false when no log is asked for.
struct LogPlace {
  bool wanted = false;
  std::wstring path;
};
LogPlace LogPlaceFor(const RunSwitches& switches, const std::wstring& modulePath, IEnvironment& environment);
