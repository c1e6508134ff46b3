#pragma once

// What became of a launch, for the exit code of an unattended run.
enum class LaunchOutcome {
  Started,         // the script was run or the shell accepted the request
  TargetMissing,   // the missing-file message was shown
  NoScriptFolder,  // no local disk, no TEMP, no TMP: the location warning
  UnreadablePath,  // a path or parameters the console code page cannot hold
  ShellRefused,    // the shell said it could not open the target
};
