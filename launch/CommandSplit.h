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
// quotes around the whole value, as it does for "setup.exe" /D="C:\x".
// The pair is put back only when what is left holds a quote before its
// first blank (setup.exe" /D="C:\x): the existence test of the reading
// without it looks at that first word, which no file name matches, so such
// a value could never launch as read. Any other value splits as the reader
// gives it, as it always did: C:\menu\probe.exe /D="x" (written
// "C:\menu\probe.exe /D="x"") starts probe.exe with /D="x", and the two-pair
// form ""C:\a b\app.exe"" is quoted still. EntryCommand.h adds what the
// file system decides: the pair put back for such a value too when its
// first word is no file.
SplitCommand SplitEntryCommand(std::wstring_view command, bool readerDroppedDoubleQuotes = false);

// `value` holds a double quote before its first blank (or holds one and no
// blank at all).
bool QuoteBeforeFirstBlank(std::wstring_view value);

// The split of a value as it was written: the pair the reader dropped put back.
SplitCommand SplitWithDroppedPair(std::wstring_view command);
