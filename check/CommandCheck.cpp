#include "check/CommandCheck.h"

#include <vector>

#include "check/Quoted.h"
#include "launch/AddBackslash.h"
#include "launch/CommandVariables.h"
#include "launch/EntryCommand.h"
#include "launch/LaunchRules.h"
#include "launch/MissingFileText.h"
#include "launch/ScriptPlace.h"
#include "launch/ShellErrorText.h"
#include "platform/Paths.h"

namespace {

// What the shell answers for a file that is not there (SE_ERR_FNF).
constexpr std::intptr_t kShellFileNotFound = 2;

std::vector<std::wstring> Words(const std::wstring& s) {
  std::vector<std::wstring> words;
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t blank = s.find(L' ', at);
    const std::size_t end = blank == std::wstring::npos ? s.size() : blank;
    if (end > at) words.push_back(s.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool IsSwitch(const std::wstring& word) { return !word.empty() && (word[0] == L'/' || word[0] == L'-'); }

// The launcher's file test on `path`, looked up here: what stands there, or
// nothing with the reason when the path cannot be reached.
struct Lookup {
  FoundKind found = FoundKind::Nothing;
  std::wstring unreachable;
};

Lookup Look(IFileProbe& probe, const PathMap& paths, const std::wstring& path) {
  const Place place = paths.Locate(path);
  if (place.here) return {probe.Find(*place.here), {}};
  return {FoundKind::Nothing, place.whyNot};
}

// The existence test: the candidate as it is (relative to the folder the
// launcher was started from, which the checker takes as not holding it),
// then joined to the launcher folder.
void TestExistence(IFileProbe& probe, const PathMap& paths, CommandReport& r) {
  const Lookup tests[] = {Look(probe, paths, r.checked),
                          Look(probe, paths, AddBackslash(paths.LauncherFolder()) + r.checked)};
  FoundKind seen = FoundKind::Nothing;
  std::wstring unreachable;
  for (const Lookup& test : tests) {
    if (test.found == FoundKind::File) {
      r.state = TargetState::Found;
      return;
    }
    if (unreachable.empty()) unreachable = test.unreachable;
    if (seen == FoundKind::Nothing) seen = test.found;
  }
  r.unreachable = unreachable;
  if (!unreachable.empty()) r.state = TargetState::NotChecked;
  else if (seen == FoundKind::Folder) r.state = TargetState::Folder;
  else if (seen == FoundKind::FileOutsideDates) r.state = TargetState::OutsideDates;
  else r.state = TargetState::Missing;
}

// The script starts its target by the path it is given; the shell looks for
// a relative one in the working folder it gets, the launcher folder. A shell
// "Open" of a folder shows it; the script cannot start one.
void TestStart(IFileProbe& probe, const PathMap& paths, CommandReport& r) {
  const bool shell = r.method == LaunchMethod::Shell;
  const std::wstring path =
      shell && !IsAbsolutePath(r.launched) ? AddBackslash(paths.LauncherFolder()) + r.launched : r.launched;
  const Lookup start = Look(probe, paths, path);
  if (!start.unreachable.empty()) {
    r.unreachable = start.unreachable;
    return;
  }
  const bool there = start.found == FoundKind::File || start.found == FoundKind::FileOutsideDates ||
                     (shell && start.found == FoundKind::Folder);
  r.start = there ? StartState::Starts : StartState::Missing;
}

// Where the launch writes the script for `launched`, by the launcher's
// rules (ScriptPlace.h). The drive's type and the folder's permissions are
// asked only for paths looked up as the launcher names them; a medium in a
// folder (--root, or a Linux launcher folder) may become any drive.
ScriptReport PlaceScript(IFileProbe& probe, const PathMap& paths, const std::wstring& launched) {
  ScriptReport s;
  const std::wstring& launcherFolder = paths.LauncherFolder();
  // Without --root on Linux the launcher folder is the checker's own path:
  // the drive it will be on, and so the script's path there, are not known.
  if (!launcherFolder.empty() && paths::DrivePart(launcherFolder).empty() && launched.rfind(launcherFolder, 0) == 0) {
    s.place = ScriptPlace::BesideIfFixed;
    return s;
  }
  const std::wstring name = ScriptNameOf(L"launcher.exe");
  s.beside = FolderBeside(launched) + name;
  s.drive = paths::DrivePart(launched);
  const Place place = paths.Locate(launched);
  const bool asNamed = place.here && *place.here == launched;
  const std::optional<bool> fixed = s.drive.empty() ? std::optional<bool>(false)
                                    : asNamed        ? probe.IsFixedDisk(s.drive)
                                                     : std::nullopt;
  switch (JudgeBeside(launched, name, fixed.value_or(true))) {
    case BesideVerdict::NotFixedDisk:
      s.place = ScriptPlace::Temp;
      s.reason = s.drive.empty() ? TempReason::NoDrive : TempReason::NotFixedDisk;
      return s;
    case BesideVerdict::PathTooLong:
      s.place = ScriptPlace::Temp;
      s.reason = TempReason::PathTooLong;
      return s;
    case BesideVerdict::Beside:
      break;
  }
  if (!fixed) {
    s.place = ScriptPlace::BesideIfFixed;
    return s;
  }
  if (asNamed && probe.CanCreateFilesIn(FolderBeside(launched)) == false) {
    s.place = ScriptPlace::Temp;
    s.reason = TempReason::FolderNotWritable;
    return s;
  }
  s.place = ScriptPlace::Beside;
  return s;
}

}  // namespace

std::wstring RefusalText(TargetRefusal refusal) {
  switch (refusal) {
    case TargetRefusal::DoubleQuote: return L"a double quote";
    case TargetRefusal::ControlCharacter: return L"a control character";
    case TargetRefusal::Wildcard: return L"a wildcard (* or ?)";
    case TargetRefusal::None: break;
  }
  return L"nothing";
}

namespace {

// The launcher's file test, looked up through the checker's probe.
class ProbeFileTest final : public IFileTest {
public:
  ProbeFileTest(IFileProbe& probe, const PathMap& paths) : probe_(probe), paths_(paths) {}
  bool Exists(const std::wstring& path) override { return Look(probe_, paths_, path).found == FoundKind::File; }

private:
  IFileProbe& probe_;
  const PathMap& paths_;
};

}  // namespace

CommandReport AnalyzeCommand(IFileProbe& probe, const PathMap& paths, const std::wstring& command,
                             bool droppedQuotes, IEnvironment* environment) {
  CommandReport r;
  r.command = command;
  r.variables = VariableNames(command);
  ProbeFileTest files(probe, paths);
  const auto fileTest = [&](const std::wstring& path) { return files.Exists(path); };
  // Read as the launcher reads it: with this machine's variables expanded
  // when it offers them (the expansion reads the command itself).
  const bool expands = environment && !r.variables.empty();
  const SplitCommand split =
      expands ? ExpandEntryCommand(command, droppedQuotes, paths.LauncherFolder(), *environment, files).split
              : ReadEntryCommand(command, droppedQuotes, paths.LauncherFolder(), fileTest);
  if (expands)
    for (const std::wstring& name : r.variables) r.values.push_back(environment->Get(name));
  r.target = split.target;
  r.parameters = split.parameters;
  r.quoted = split.quoted;
  r.web = IsWebAddress(r.target);
  r.launched = LaunchedTarget(r.target, paths.LauncherFolder(), fileTest);
  r.method = MethodFor(r.launched, r.web);
  // The values are the target machine's: without this machine's, a command
  // that does not name a file as written (the launcher then reads it with
  // its variables replaced) is not judged.
  const auto valuesUnknown = [&] {
    if (environment || r.variables.empty()) return false;
    r.refusal = TargetRefusal::None;
    r.state = TargetState::NotChecked;
    r.unreachable = L"it uses %" + r.variables[0] + L"%, whose value is the target machine's";
    return true;
  };
  r.refusal = RefusalOf(text::Cut(r.target, kBufferLength), r.web);
  if (r.refusal != TargetRefusal::None) {
    r.checked = text::Cut(r.target, kBufferLength);
    r.state = TargetState::Missing;
    valuesUnknown();
    return r;
  }
  if (r.web) return r;
  r.checked = ExistenceCandidate(r.target, r.quoted);
  TestExistence(probe, paths, r);
  if (r.state == TargetState::Missing) valuesUnknown();
  if (r.state == TargetState::Found) TestStart(probe, paths, r);
  if ((r.state == TargetState::Found || r.state == TargetState::NotChecked) && r.method == LaunchMethod::Script)
    r.script = PlaceScript(probe, paths, r.launched);
  return r;
}

void JudgeCommand(const CommandReport& r, const std::wstring& key, bool action64Set, const PathMap& paths,
                  const OwnWords& words, EntryReport& entry) {
  auto warn = [&](const char* code, const std::wstring& message) { entry.warnings.push_back({code, key + L": " + message}); };
  auto fail = [&](const char* code, const std::wstring& message) { entry.errors.push_back({code, key + L": " + message}); };
  const std::wstring missingMessage = Quoted(MissingFileText(paths.LauncherFolder(), r.checked, words));

  if (r.command.empty()) {
    if (action64Set)
      warn("empty-action", L"empty: on 32-bit Windows a click shows " + missingMessage + L" and starts nothing");
    else
      fail("no-action", L"empty: a click shows " + missingMessage + L" and starts nothing");
    return;
  }
  if (!r.quoted && r.command[0] == L'"')
    warn("unclosed-quote", L"the opening double quote has no closing one, so the launcher splits the command at "
                           L"its last blank");
  if (!r.quoted && !r.web) {
    const std::vector<std::wstring> words = Words(r.target);
    std::wstring pathRest, switches;
    for (std::size_t i = 1; i < words.size(); ++i) {
      if (IsSwitch(words[i]) || !switches.empty())
        switches += (switches.empty() ? L"" : L" ") + words[i];
      else
        pathRest += L" " + words[i];
    }
    if (!pathRest.empty())
      warn("blank-in-target", L"the target " + Quoted(r.target) + L" holds a blank, but the launcher checks only " +
                                  Quoted(r.checked) + L"; write the path in double quotes");
    else if (words.size() <= 1 && !r.parameters.empty() && !IsSwitch(r.parameters) &&
             r.parameters.find(L'\\') != std::wstring::npos)
      // "C:\Program Files\App\app.exe": one blank, so the path's end became the parameters.
      warn("blank-in-target", L"the command looks like a path with a blank: the launcher cuts it into the target " +
                                  Quoted(r.target) + L" and the parameters " + Quoted(r.parameters) +
                                  L"; write the path in double quotes");
    if (!switches.empty())
      warn("several-switches", L"only " + Quoted(r.parameters) + L" becomes the parameters; " + Quoted(switches) +
                                   L" stays in the target " + Quoted(r.target) +
                                   (r.method == LaunchMethod::Shell ? L", and the shell, not the script, gets it" : L"") +
                                   L"; write the target in double quotes, followed by all its switches");
  }
  if (r.target.size() > kBufferLength)
    warn("target-too-long", L"the target is " + std::to_wstring(r.target.size()) +
                                L" characters long; the launcher keeps only its first " + text::Decimal(kBufferLength));
  if (r.parameters.size() > kBufferLength)
    warn("parameters-too-long", L"the parameters are " + std::to_wstring(r.parameters.size()) +
                                    L" characters long; the launcher keeps only their first " +
                                    text::Decimal(kBufferLength));
  if (!r.unreachable.empty())
    warn("absolute-target", L"the target " + Quoted(r.state == TargetState::Found ? r.launched : r.checked) +
                                L" is not checked here: " + r.unreachable);

  if (r.refusal != TargetRefusal::None) {
    fail("target-refused", L"the target " + Quoted(r.checked) + L" holds " + RefusalText(r.refusal) +
                               L", which no file name holds: the launcher refuses it, and a click shows " +
                               missingMessage);
    return;
  }
  const std::wstring checked = Quoted(r.checked);
  const std::wstring where = checked + (IsAbsolutePath(r.checked) ? L"" : L" in the launcher folder");
  switch (r.state) {
    case TargetState::Missing:
      fail("target-missing", L"no file " + where + L": a click shows " + missingMessage);
      return;
    case TargetState::Folder:
      fail("target-is-folder", where + L" is a folder, not a file: a click shows " + missingMessage);
      return;
    case TargetState::OutsideDates:
      fail("target-date", where + L" has a last-write date outside 1980..2107, which the launcher's file test "
                                    L"refuses: a click shows " + missingMessage);
      return;
    case TargetState::Found:
    case TargetState::NotChecked:
      break;
  }
  if (r.method == LaunchMethod::Script && r.target.find_first_of(L"\\/:") == std::wstring::npos)
    warn("path-lookup", L"the target " + Quoted(r.target) + L" names no folder: started from a folder that holds "
                        L"it (its own, after a double-click), the launcher hands the script " + Quoted(r.target) +
                        L" as it is, and should that file be gone when the script runs, cmd looks for a program "
                        L"of that name on the PATH and starts it; write " + Quoted(L".\\" + r.target) +
                        L" to name the launcher's folder");
  if (r.start != StartState::Missing) return;
  const std::wstring passes = checked + L" passes the launcher's test, but ";
  if (r.method == LaunchMethod::Shell)
    fail("shell-target-missing", passes + L"the shell is handed " + Quoted(r.launched) +
                                     L", which does not exist: a click shows " +
                                     Quoted(ShellErrorText(r.launched, kShellFileNotFound, words)));
  else
    fail("script-target-missing", passes + L"the script is handed " + Quoted(r.launched) +
                                      L", which does not exist: it starts nothing");
}
