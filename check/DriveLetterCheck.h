// A command that names the medium's own drive ("D:\setup.exe" on a DVD that
// is D: today) works only while the medium gets that letter: from another,
// the launcher looks on whatever that drive then is, and then joins the path
// to its own folder ("E:\D:\setup.exe"), which is never there. Written
// relative to the launcher folder, it works from any letter.
#pragma once

#include <string>

#include "check/MenuCheck.h"
#include "check/PathMap.h"
#include "platform/OwnWords.h"

// `key` is "Action" or "Action64". The system drive, whose letter does not
// change, may be named freely by a menu that lies on it.
// `words`: the launcher's own words in the run's language.
void JudgeDriveLetter(const CommandReport& r, const std::wstring& key, const PathMap& paths, wchar_t systemDrive,
                      const OwnWords& words, EntryReport& entry);

// `path` relative to `folder`, both on the same drive and ending their
// folder names in "\": "D:\menu\" and "D:\tools\x.exe" give "..\tools\x.exe".
std::wstring RelativeTo(const std::wstring& folder, const std::wstring& path);
