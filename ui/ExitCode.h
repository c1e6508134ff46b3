#pragma once

#include <cstdint>

#include "launch/LaunchOutcome.h"

// The process exit code, for scripts that run the launcher unattended. Once
// a program it waited for has ended, the run returns that program's own code
// instead (RunCode).
enum class ExitCode : std::uint32_t {
  Ok = 0,                    // normal close, or the entry was started
  ConfigurationMissing = 1,
  NotANumber = 2,            // argument 2 is not an integer, or a switch after it is unknown
  NoSuchRow = 3,             // argument 2 names no row (outside 1..10)
  TargetMissing = 4,
  NoScriptFolder = 5,
  ScriptNotWritten = 6,      // input/output failure while writing the script
  ShellRefused = 7,
  UnreadablePath = 8,        // a path or parameters the console code page cannot hold
  Failure = 9,               // any other failure raised by the launch (a script Windows will not run)
  OpensMenu = 10,            // argument 2 names an entry that opens a menu: nothing is shown or launched
  LogNotWritten = 11,        // the log could not be written; only when the run would otherwise end with 0
  SuiteRefused = 12,         // the suite names itself, a missing entry, a menu or another suite
  Cancelled = 13,            // the person refused the consent prompt or cancelled, or stopped the suite
};

inline ExitCode ExitCodeFor(LaunchOutcome outcome) {
  switch (outcome) {
    case LaunchOutcome::Started: return ExitCode::Ok;
    case LaunchOutcome::Finished: return ExitCode::Ok;
    case LaunchOutcome::TargetMissing: return ExitCode::TargetMissing;
    case LaunchOutcome::NoScriptFolder: return ExitCode::NoScriptFolder;
    case LaunchOutcome::UnreadablePath: return ExitCode::UnreadablePath;
    case LaunchOutcome::ShellRefused: return ExitCode::ShellRefused;
    case LaunchOutcome::StartFailed: return ExitCode::Failure;
    case LaunchOutcome::Cancelled: return ExitCode::Cancelled;
    case LaunchOutcome::Stopped: return ExitCode::Cancelled;
    case LaunchOutcome::SuiteRefused: return ExitCode::SuiteRefused;
  }
  return ExitCode::Failure;
}

// What the run returns, and whose code it is: the launcher's own (the table
// above) or, once the program ran and ended, the program's.
struct RunCode {
  std::uint32_t value = 0;
  bool programs = false;
  friend bool operator==(const RunCode&, const RunCode&) = default;
};

inline RunCode LauncherCode(ExitCode code) { return {static_cast<std::uint32_t>(code), false}; }

inline RunCode RunCodeFor(const LaunchResult& result) {
  if (result.outcome == LaunchOutcome::Finished) return {result.exitCode, true};
  return LauncherCode(ExitCodeFor(result.outcome));
}
