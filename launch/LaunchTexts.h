// The texts of starting and waiting for programs, and of suites: the
// messages the person at the screen reads and the lines of the run's log.
// French, as every text of the launcher; "%1", "%2"... are filled in by
// text::Fill.
#pragma once

#include <cstdint>
#include <string>

namespace texts {

// Messages.
extern const wchar_t kStartFailed[];    // target, system error
extern const wchar_t kWaitFailed[];     // target
extern const wchar_t kSuiteStopped[];   // target, code: a suite's program ended with a code that stops it
// A suite the launcher refuses, naming the suite's entry and the one at fault.
extern const wchar_t kSuiteNamesItself[];  // suite entry
extern const wchar_t kSuiteNamesMissing[]; // suite entry, the item as written
extern const wchar_t kSuiteNamesMenu[];    // suite entry, entry
extern const wchar_t kSuiteNamesSuite[];   // suite entry, entry

// Log lines.
extern const wchar_t kLogTarget[];        // target, parameters
extern const wchar_t kLogScript[];
extern const wchar_t kLogDirect[];        // folder
extern const wchar_t kLogShell[];         // folder
extern const wchar_t kLogElevated[];      // folder: the program asks for an administrator
extern const wchar_t kLogWebAddress[];
extern const wchar_t kLogStarted[];       // process id
extern const wchar_t kLogEnded[];         // process id, code, seconds, tenths
extern const wchar_t kLogNoProcess[];
extern const wchar_t kLogCancelled[];
extern const wchar_t kLogVariable[];      // name, value
extern const wchar_t kLogMessage[];       // text

}  // namespace texts
