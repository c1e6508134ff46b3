#pragma once

#include "launch/LaunchOutcome.h"

// The process exit code, for scripts that run the launcher unattended.
enum class ExitCode : int {
  Ok = 0,                    // normal close, or the entry was started
  ConfigurationMissing = 1,
  NotANumber = 2,            // argument 2 is not an integer
  NoSuchRow = 3,             // argument 2 names no row (outside 1..10)
  TargetMissing = 4,
  NoScriptFolder = 5,
  ScriptNotWritten = 6,      // input/output failure while writing the script
  ShellRefused = 7,
  UnreadablePath = 8,        // a path or parameters the console code page cannot hold
  Failure = 9,               // any other failure raised by the launch (a script Windows will not run)
  OpensMenu = 10,            // argument 2 names an entry that opens a menu: nothing is shown or launched
};

inline ExitCode ExitCodeFor(LaunchOutcome outcome) {
  switch (outcome) {
    case LaunchOutcome::Started: return ExitCode::Ok;
    case LaunchOutcome::TargetMissing: return ExitCode::TargetMissing;
    case LaunchOutcome::NoScriptFolder: return ExitCode::NoScriptFolder;
    case LaunchOutcome::UnreadablePath: return ExitCode::UnreadablePath;
    case LaunchOutcome::ShellRefused: return ExitCode::ShellRefused;
  }
  return ExitCode::Failure;
}
