#pragma once

#include <cstdint>

// What became of a launch, for the exit code of an unattended run.
enum class LaunchOutcome {
  Started,         // the script was run or the shell accepted the request
  TargetMissing,   // the missing-file message was shown
  NoScriptFolder,  // no local disk, no TEMP, no TMP: the location warning
  UnreadablePath,  // a path or parameters the console code page cannot hold
  ShellRefused,    // the shell said it could not open the target
  // Only when the launch waits:
  Finished,        // the program ran and ended (LaunchResult::exitCode is its code)
  StartFailed,     // the program could not be started, or its end not waited for (told)
  Cancelled,       // the person refused the administrator's consent, or cancelled the shell's request
  // Only for a suite:
  SuiteRefused,    // the suite names itself, a missing entry, a menu or another suite (told)
  Stopped,         // the person stopped the suite after a program
};

// A launch that may have waited for its program.
struct LaunchResult {
  LaunchOutcome outcome = LaunchOutcome::Started;
  std::uint32_t exitCode = 0;  // Finished: the program's own exit code
};
