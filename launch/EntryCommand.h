// What a click makes of an entry's command as the profile reader gives it:
// the split of CommandSplit.h, and two readings the file system decides.
// The launch and launcher-check both read commands here, each with its own
// file test.
#pragma once

#include <string>
#include <string_view>

#include "launch/CommandSplit.h"
#include "launch/LaunchRules.h"

// `value` as the reader gives it; `dropped`: the reader took it out of a pair
// of double quotes; `folder` the launcher folder; `fileExists` the
// launcher's file test. The readings below apply only to such a value, and
// only when its plain reading fails the existence test here, so a command
// that launched as read launches the same ("C:\menu\probe.exe /D="x"" in the
// file starts probe.exe with /D="x" wherever probe.exe is):
// - a value that holds a quote after its first blank ("Mes outils\setup.exe"
//   /S /DIR="C:\x y" in the file) is split as it was written, the quoted
//   target whole;
// - a value that holds a blank and no quote ("docs\Guide d'installation.pdf"
//   in the file, the way admins quote a path) names that file whole, with no
//   parameters, when the whole value passes the test. "setup.exe /S" in one
//   pair keeps its reading: no file is named "setup.exe /S".
// Web addresses are never tested, and keep the plain reading.
template <class FileTest>
SplitCommand ReadEntryCommand(std::wstring_view value, bool dropped, const std::wstring& folder,
                              FileTest&& fileExists) {
  const SplitCommand read = SplitEntryCommand(value, dropped);
  if (!dropped || value.empty() || value.front() == L'"' || QuoteBeforeFirstBlank(value)) return read;
  if (IsWebAddress(read.target)) return read;
  const auto passes = [&](const SplitCommand& split) {
    return PassesExistenceTest(ExistenceCandidate(split.target, split.quoted), folder, fileExists);
  };
  if (passes(read)) return read;
  if (value.find(L'"') != std::wstring_view::npos) return SplitWithDroppedPair(value);
  if (value.find(L' ') == std::wstring_view::npos) return read;
  const SplitCommand whole{std::wstring(value), {}, true};
  return passes(whole) ? whole : read;
}
