// The rules that decide what a command starts and how: what the existence
// test looks at, the 255-character buffers, the target's resolution against
// the launcher folder, script or shell. The launch and launcher-check both
// apply them, so the checker reads a command the way a click will.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "launch/AddBackslash.h"
#include "platform/Text.h"

// The launch procedure's working buffers hold 255 characters each: target,
// parameters, working folder, and the existence test's candidate.
inline constexpr std::size_t kBufferLength = 255;

// A web address goes to the shell untested: "HTTP://" or "HTTPS://"
// anywhere in the command, in any letter case.
bool IsWebAddress(std::wstring_view command);

// What the existence test looks for: the command up to its first blank,
// trimmed (the whole command when it was written in double quotes), cut to
// the buffer.
std::wstring ExistenceCandidate(std::wstring_view command, bool quotedTarget);

// The existence test on a candidate: the file test finds it as it is
// (relative to the current folder), or joined to the launcher folder.
template <class FileTest>
bool PassesExistenceTest(const std::wstring& candidate, const std::wstring& folder, FileTest&& fileExists) {
  return fileExists(candidate) || fileExists(AddBackslash(folder) + candidate);
}

// Why a target can never be started, whatever the disk holds. No file name
// holds a double quote, a control character (codes 1 to 31, and NUL) or a
// wildcard; in the script a quote would end line 4's quoting and let the
// rest of the target run as commands, and a wildcard passes the file test
// on whatever it matches and leaves the script nothing to start. A web
// address keeps its "?" and "*", which belong to addresses; the shell hands
// it to a program's command line in quotes, so a quote or a control
// character is refused there too.
enum class TargetRefusal { None, DoubleQuote, ControlCharacter, Wildcard };
TargetRefusal RefusalOf(std::wstring_view target, bool web);

// A folder text the script may be written into: no double quote and no
// control character, which line 8 of the script could not hold either
// (a TEMP set to "C:\Temp" with its quotes is no folder).
bool IsUsableFolderText(std::wstring_view folder);

enum class LaunchMethod { Script, Shell };

// ".EXE" and ".MSI" targets go through the hand-off script (the extension
// from the last dot of `target`, any letter case), except web addresses;
// everything else is opened by the shell.
LaunchMethod MethodFor(std::wstring_view target, bool web);
// An ".EXE" target (any letter case): a program the launcher can start and
// hold itself.
bool IsProgramTarget(std::wstring_view target);

// The target as the launch starts it: the command cut to the buffer; ".\" at
// its start names the launcher folder; a target the file test does not find
// as written, but finds in the launcher folder, is taken from there.
// `fileExists` is the launcher's file test.
template <class FileTest>
std::wstring LaunchedTarget(std::wstring_view command, const std::wstring& folder, FileTest&& fileExists) {
  const std::wstring target = text::Cut(command, kBufferLength);
  if (target.rfind(L".\\", 0) == 0) return text::Cut(folder + target.substr(2), kBufferLength);
  if (!fileExists(target) && fileExists(folder + target)) return text::Cut(folder + target, kBufferLength);
  return target;
}
