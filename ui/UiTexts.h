// The texts the main window adds for unattended runs and suites: messages,
// the title while a suite runs, and the lines of the run's log. French, as
// every text of the launcher; "%1", "%2"... are filled in by text::Fill.
#pragma once

namespace texts {

// Messages.
extern const wchar_t kSwitchRefused[];     // the argument
extern const wchar_t kStopAfterCurrent[];  // the question while a program is waited for

// The menu's title while a suite runs (step, steps, caption); the log's
// line for each step too.
extern const wchar_t kSuiteProgress[];

// Log lines.
extern const wchar_t kLogRunStarts[];             // command line, configuration file
extern const wchar_t kLogConfigurationMissing[];  // path
extern const wchar_t kLogEntry[];                 // entry, caption, key, command
extern const wchar_t kLogSuite[];                 // entry, the list as written
extern const wchar_t kLogSuiteStopped[];          // entry after which the person stopped the suite
// The launcher's last line: its exit code, the program's own (the program
// ran) or the launcher's (the README's table).
extern const wchar_t kLogProgramsCode[];
extern const wchar_t kLogLaunchersCode[];

}  // namespace texts
