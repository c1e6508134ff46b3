// Splitting an entry's command into target and parameters.
#pragma once

#include <string>
#include <string_view>

struct SplitCommand {
  std::wstring target;
  std::wstring parameters;
  // The target was written in double quotes: it is the whole path, blanks
  // included, and the parameters may hold blanks.
  bool quoted = false;
};

// Only the text after the last blank becomes the parameters (so they never
// hold a blank); the part up to that blank, trimmed, is the target. Without a
// blank the command is the target, unchanged.
SplitCommand SplitAtLastBlank(std::wstring_view command);

// A command line as cmd reads one: the first word is the target, the rest,
// trimmed, the parameters.
SplitCommand SplitAtFirstBlank(std::wstring_view command);

// An entry's command. One that begins with a double quote and has a closing
// one names its target between them, and everything after, trimmed, is the
// parameters; every other command is split at its last blank.
// `readerDroppedDoubleQuotes`: the profile reader dropped a pair of double
// quotes around the whole value, as it does for "setup.exe" /D="C:\x":
// when what is left still holds a quote, the pair is put back, so the
// command splits as it was written. A value with no quote left, and the
// two-pair form ""C:\a b\app.exe"", split as the reader gives them.
SplitCommand SplitEntryCommand(std::wstring_view command, bool readerDroppedDoubleQuotes = false);
