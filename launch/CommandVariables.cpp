#include "launch/CommandVariables.h"

#include "launch/EntryCommand.h"
#include "launch/LaunchRules.h"

bool IsVariableName(std::wstring_view name) {
  if (name.empty()) return false;
  for (wchar_t c : name)
    if (static_cast<unsigned>(c) <= 32u || c == L'%' || c == L'=' || c == L'\\' || c == L'/' || c == L':' ||
        c == L'"')
      return false;
  return true;
}

std::wstring ExpandVariables(std::wstring_view text, IEnvironment& environment, std::vector<ExpandedVariable>& expanded) {
  std::wstring out;
  ScanVariables(
      text,
      [&](std::wstring_view name) {
        const std::wstring written(name);
        if (const std::optional<std::wstring> value = environment.Get(written)) {
          out += *value;
          expanded.push_back({written, *value});
        } else {
          out += L'%';
          out += written;
          out += L'%';
        }
      },
      [&](wchar_t c) { out += c; });
  return out;
}

ExpandedCommand ExpandEntryCommand(std::wstring_view command, bool droppedQuotes, const std::wstring& folder,
                              IEnvironment& environment, IFileTest& files) {
  const auto exists = [&](const std::wstring& path) { return files.Exists(path); };
  ExpandedCommand read{ReadEntryCommand(command, droppedQuotes, folder, exists), {}};
  if (IsWebAddress(read.split.target)) return read;
  const SplitCommand line = read.split.quoted ? read.split : SplitAtFirstBlank(command);
  ExpandedCommand expanded{{}, {}};
  expanded.split.target = ExpandVariables(line.target, environment, expanded.expanded);
  expanded.split.parameters = ExpandVariables(line.parameters, environment, expanded.expanded);
  expanded.split.quoted = true;
  // Without a variable that is set, the file test is not even asked.
  if (expanded.expanded.empty()) return read;
  if (PassesExistenceTest(ExistenceCandidate(read.split.target, read.split.quoted), folder, exists)) return read;
  return expanded;
}
