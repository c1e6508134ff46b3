// Where the hand-off script may go, and under which name: the rules the
// launch follows and launcher-check reports.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The file layer holds at most 259 characters of a file's path.
inline constexpr std::size_t kLongestPath = 259;

// How many names a folder offers the script: "launcher.bat", then
// "launcher-2.bat" to "launcher-9.bat" while those are taken.
inline constexpr int kScriptNames = 9;

// The launcher's file name with ".bat" for its extension (appended when it
// has none): D:\menu\launcher.exe writes launcher.bat.
std::wstring ScriptNameOf(std::wstring_view modulePath);

// `name` for `number` 1, else its stem, "-", the number and its extension:
// launcher.bat, launcher-2.bat, ...
std::wstring NumberedScriptName(std::wstring_view name, int number);

// The folder part of the target, ending in a backslash (empty for a name
// without one).
std::wstring FolderBeside(std::wstring_view target);

bool FitsFileLayer(std::wstring_view folder, std::wstring_view name);

// Whether the script goes beside its target, and if not, why.
enum class BesideVerdict {
  Beside,
  NotFixedDisk,  // not a local hard disk; or no drive part at all (a target relative to the current folder)
  PathTooLong,   // the script's path there would pass 259 characters
};

// `driveIsFixed`: the platform reports the target's drive part (see
// paths::DrivePart) as a fixed disk; an empty drive part is never one, and
// is not asked about.
BesideVerdict JudgeBeside(std::wstring_view target, std::wstring_view scriptName, bool driveIsFixed);
