// Environment variables in an entry's command, as deployment scripts write
// them: "%SystemRoot%\System32\msiexec.exe /i "pack.msi" /qn".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "launch/CommandSplit.h"
#include "platform/Services.h"

// A name between two "%": one character at least, none of them a blank, a
// control character, "%", "=", "\", "/", ":" or a double quote.
bool IsVariableName(std::wstring_view name);

// Walks `text` as cmd reads "%NAME%": `onName(name)` for each name (its
// closing "%" ends it, whether the variable is set or not), `onText(c)` for
// every other character; a "%" that begins no name is plain text.
template <class OnName, class OnText>
void ScanVariables(std::wstring_view text, OnName&& onName, OnText&& onText) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'%') {
      const std::size_t close = text.find(L'%', i + 1);
      if (close != std::wstring_view::npos && IsVariableName(text.substr(i + 1, close - i - 1))) {
        onName(text.substr(i + 1, close - i - 1));
        i = close;
        continue;
      }
    }
    onText(text[i]);
  }
}

// The variable names written in `text` ("%NAME%"), each once, in order
// (names ignore case).
std::vector<std::wstring> VariableNames(std::wstring_view text);

struct ExpandedVariable {
  std::wstring name;  // as written
  std::wstring value;
};

// `text` with each "%NAME%" of a variable that is set replaced by its value;
// a "%" that begins no such name stays, and so does the "%NAME%" of a
// variable that is not set. The replaced ones are added to `expanded`.
std::wstring ExpandVariables(std::wstring_view text, IEnvironment& environment, std::vector<ExpandedVariable>& expanded);

// The launcher's file test, as the launch and the checker each ask it.
class IFileTest {
public:
  virtual bool Exists(const std::wstring& path) = 0;

protected:
  ~IFileTest() = default;
};

// An entry's command as the launch reads it.
struct ExpandedCommand {
  SplitCommand split;
  std::vector<ExpandedVariable> expanded;  // empty: the command was read as written
};

// The command read as a click reads it (ReadEntryCommand) when it is a web
// address, when it names no variable that is set, or when, as written, it
// passes the existence test (so a folder really named "100%" or "%x%" keeps
// its reading). Otherwise it is read as a command line: the target is the
// quoted part, or else the first word, and the rest is the parameters; each
// part is expanded, and the target is checked whole (a value's blanks do not
// split it). `folder` is the launcher folder.
ExpandedCommand ExpandEntryCommand(std::wstring_view command, bool droppedQuotes, const std::wstring& folder,
                              IEnvironment& environment, IFileTest& files);
