// The texts the main window adds for unattended runs and suites: messages,
// the title while a suite runs, and the lines of the run's log. French, as
// every text of the launcher, in Latin-1 (half the size of wide text); "%1",
// "%2"... are filled in by text::Fill.
#pragma once

namespace texts {

// Messages.
extern const char kSwitchRefused[];     // the argument
extern const char kStopAfterCurrent[];  // the question while a program is waited for

// The menu's title while a suite runs (step, steps, caption); the log's
// line for each step too.
extern const char kSuiteProgress[];

// Log lines.
extern const char kLogRunStarts[];             // command line, configuration file
extern const char kLogConfigurationMissing[];  // path
extern const char kLogEntry[];                 // entry, caption, key, command
extern const char kLogSuite[];                 // entry, the list as written
extern const char kLogSuiteStopped[];          // entry after which the person stopped the suite
// The launcher's last line: its exit code, the program's own (the program
// ran) or the launcher's (the README's table).
extern const char kLogProgramsCode[];
extern const char kLogLaunchersCode[];

}  // namespace texts
