// The texts of starting and waiting for programs, and of suites: the
// messages the person at the screen reads and the lines of the run's log.
// French, as every text of the launcher, in Latin-1 (half the size of wide
// text); "%1", "%2"... are filled in by text::Fill.
#pragma once

#include <cstdint>
#include <string>

namespace texts {

// Messages.
extern const char kStartFailed[];    // target, system error
extern const char kWaitFailed[];     // target
extern const char kSuiteStopped[];   // target, code: a suite's program ended with a code that stops it
// A suite the launcher refuses, naming the suite's entry and the one at fault.
extern const char kSuiteNamesItself[];  // suite entry
extern const char kSuiteNamesMissing[]; // suite entry, the item as written
extern const char kSuiteNamesMenu[];    // suite entry, entry
extern const char kSuiteNamesSuite[];   // suite entry, entry

// Log lines.
extern const char kLogTarget[];        // target, parameters
extern const char kLogScript[];
extern const char kLogDirect[];        // folder
extern const char kLogShell[];         // folder
extern const char kLogElevated[];      // folder: the program asks for an administrator
extern const char kLogWebAddress[];
extern const char kLogStarted[];       // process id
extern const char kLogEnded[];         // process id, code, seconds, tenths
extern const char kLogNoProcess[];
extern const char kLogCancelled[];
extern const char kLogVariable[];      // name, value
extern const char kLogMessage[];       // text

}  // namespace texts
