// A menu's languages: the variants each entry has, the entries that lack a
// variant the others have (the plain key shows there), and each variant's
// command judged as a command of its own, each variant's Menu (and the start
// menu's Skin) looked for as the plain key is.
#pragma once

#include "check/MenuCheck.h"
#include "check/PathMap.h"
#include "platform/OwnWords.h"
#include "platform/ProfileDecoder.h"

// `written`: the menu as written, before it is read in the report's language;
// `start`: the menu the launcher starts with (the only one whose Skin it reads);
// `words`: the launcher's own words in the run, which the findings quote.
void CheckLanguages(IFileProbe& probe, const PathMap& paths, const CheckOptions& options, const ProfileText& written,
                    bool start, const OwnWords& words, MenuReport& report);
