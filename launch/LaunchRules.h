// The rules that decide what a command starts and how: what the existence
// test looks at, the 255-character buffers, the target's resolution against
// the launcher folder, script or shell. The launch and launcher-check both
// apply them, so the checker reads a command the way a click will.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

enum class LaunchMethod { Script, Shell };

// ".EXE" and ".MSI" targets go through the hand-off script (the extension
// from the last dot of `target`, any letter case), except web addresses;
// everything else is opened by the shell.
LaunchMethod MethodFor(std::wstring_view target, bool web);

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
