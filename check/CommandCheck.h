// One command of an entry (Action or Action64) through the launcher's rules:
// its split, its existence test, the target the launch starts and how, and
// the findings on it.
#pragma once

#include <string>

#include "check/FileProbe.h"
#include "check/MenuCheck.h"
#include "check/PathMap.h"
#include "platform/OwnWords.h"

// `droppedQuotes`: the profile reader dropped a pair of double quotes around it.
// `environment`: this machine's variables, or nullptr when it has none to
// offer (the checker on Linux).
CommandReport AnalyzeCommand(IFileProbe& probe, const PathMap& paths, const std::wstring& command,
                             bool droppedQuotes, IEnvironment* environment = nullptr);

// `key` is "Action" or "Action64"; `action64Set` tells, for Action, that
// 64-bit Windows runs another command.
// `words`: the launcher's own words in the run's language, which the
// findings quote.
void JudgeCommand(const CommandReport& r, const std::wstring& key, bool action64Set, const PathMap& paths,
                  const OwnWords& words, EntryReport& entry);

// What a refused target holds, as the checker's sentences say it: "a double
// quote", "a control character", "a wildcard (* or ?)".
std::wstring RefusalText(TargetRefusal refusal);
