#include "launch/StartThroughScript.h"

#include <optional>

#include "launch/AddBackslash.h"
#include "launch/InOutErrorText.h"
#include "launch/LaunchRules.h"
#include "launch/ResolveEnvFolder.h"
#include "launch/ScriptPlace.h"
#include "launch/ScriptText.h"
#include "platform/Failure.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

// A script of the launcher's own form is far smaller than this.
constexpr std::size_t kLargestOwnScript = 4096;

// The folders that may hold the script, in the order they are tried: beside
// a target on a local hard disk, then TEMP, then TMP, each only where the
// script's path fits the file layer and the folder's text can stand in the
// script (a TEMP of "C:\Temp" with its quotes cannot).
struct ScriptFolders {
  std::wstring folder[3];
  int count = 0;
  void Add(const std::wstring& next) {
    for (int i = 0; i < count; ++i)
      if (paths::FileKey(folder[i]) == paths::FileKey(next)) return;
    folder[count++] = next;
  }
};

ScriptFolders ScriptFoldersFor(Services& services, const std::wstring& target, const std::wstring& scriptName) {
  ScriptFolders folders;
  // A target relative to the current folder has no drive part: no drive is
  // asked about, and it is no fixed disk.
  const std::wstring drive = paths::DrivePart(target);
  const bool fixed = !drive.empty() && services.files.DriveTypeOf(drive) == DriveType::Fixed;
  if (JudgeBeside(target, scriptName, fixed) == BesideVerdict::Beside) folders.Add(FolderBeside(target));
  for (const wchar_t* variable : {L"TEMP", L"TMP"}) {
    std::wstring name = variable;
    if (ResolveEnvFolder(services.environment, name) && IsUsableFolderText(name) && FitsFileLayer(name, scriptName))
      folders.Add(name);
  }
  return folders;
}

// cmd reads the script in the console code page. A path that page cannot
// hold is written in its short form when the volume keeps one.
std::optional<std::wstring> ConsoleFormOfPath(Services& services, const std::wstring& path) {
  if (services.codec.ToOem(path)) return path;
  if (const auto shortPath = services.files.ShortPath(path); shortPath && services.codec.ToOem(*shortPath))
    return shortPath;
  return std::nullopt;
}

// The script path's folder exists but the script itself does not yet, so
// its short form comes from the folder.
std::optional<std::wstring> ConsoleFormOfScriptPath(Services& services, const std::wstring& folder,
                                                    const std::wstring& name) {
  if (services.codec.ToOem(folder + name)) return folder + name;
  const auto shortFolder = folder.empty() ? std::optional<std::wstring>(folder) : services.files.ShortPath(folder);
  if (shortFolder && services.codec.ToOem(AddBackslash(*shortFolder) + name)) return AddBackslash(*shortFolder) + name;
  return std::nullopt;
}

LaunchOutcome TellUnreadable(Services& services, const std::wstring& path) {
  services.messages.ShowError(services.words.Fill(Word::UnreadablePath, {path}));
  return LaunchOutcome::UnreadablePath;
}

// Parameters are no folder to rename: the program is to be started directly.
LaunchOutcome TellUnreadableParameters(Services& services, const std::wstring& parameters) {
  services.messages.ShowError(services.words.Fill(Word::UnreadableParameters, {parameters}));
  return LaunchOutcome::UnreadablePath;
}

// The first thing that kept the script out of a folder: the one told when
// no folder takes it.
struct Problem {
  bool met = false;
  std::wstring unreadablePath;  // a script path the console cannot hold, or
  std::uint32_t systemCode = 0; // the system's error when writing
  void Note(const std::wstring& path, std::uint32_t code) {
    if (met) return;
    met = true;
    unreadablePath = path;
    systemCode = code;
  }
};

bool IsTaken(std::uint32_t systemCode) { return systemCode == kFileExists || systemCode == kAlreadyExists; }

// A file of the script's name that an earlier launch left: the launcher's
// nine lines, erasing that very path.
bool IsOwnLeftover(Services& services, const std::wstring& path, const std::wstring& consoleScript) {
  const std::optional<std::string> bytes = services.files.ReadSmallFile(path, kLargestOwnScript);
  const std::optional<std::string> erase = services.codec.ToOem(EraseLine(consoleScript));
  return bytes && erase && IsOwnScript(*bytes, *erase);
}

// Writes the script in `folder`, as a new file under the first free name.
// A file of that name is never written: one of this run's scripts may still
// be running (cmd reads a script by offset as it goes, so writing it anew
// would resume the first launch inside the second one's text), and a file
// the launcher did not write (a medium's own setup.bat beside a launcher
// named setup.exe, or one planted in a shared folder) is neither deleted
// nor written. A leftover of the launcher's own form is deleted and written
// anew under its name. The path written, or nothing with the problem noted.
std::optional<std::wstring> WriteScriptIn(Services& services, const std::wstring& folder,
                                          const std::wstring& scriptName, const std::wstring& consoleTarget,
                                          const std::wstring& parameters, Problem& first) {
  for (int number = 1; number <= kScriptNames; ++number) {
    const std::wstring name = NumberedScriptName(scriptName, number);
    if (!FitsFileLayer(folder, name)) break;
    const std::wstring path = folder + name;
    const auto consoleScript = ConsoleFormOfScriptPath(services, folder, name);
    const std::optional<std::string> bytes =
        consoleScript ? services.codec.ToOem(ScriptText(consoleTarget, parameters, *consoleScript)) : std::nullopt;
    if (!bytes) {
      first.Note(path, 0);
      return std::nullopt;
    }
    std::uint32_t systemCode = services.files.WriteNewFile(path, *bytes);
    if (IsTaken(systemCode) && !services.files.WroteThisRun(path) && IsOwnLeftover(services, path, *consoleScript)) {
      // The delete's outcome is not trusted (Wine reports success on a
      // write-protected volume and leaves the file): creating anew tells.
      services.files.RemoveFile(path);
      systemCode = services.files.WriteNewFile(path, *bytes);
    }
    if (systemCode == 0) return path;
    if (!IsTaken(systemCode)) {
      first.Note({}, systemCode);
      return std::nullopt;
    }
  }
  first.Note({}, kFileExists);
  return std::nullopt;
}

// WinExec's codes below 32 are a refusal: a script that never runs cannot
// erase itself, so it is erased here and the failure raised like any other.
void RunScript(Services& services, const std::wstring& scriptPath) {
  // Quoted: a bare path with a blank makes Windows try its first word as a
  // program ("D:\Mes.exe" for "D:\Mes installations\...").
  const std::uint32_t result = services.shell.RunHidden(L"\"" + scriptPath + L"\"");
  if (result >= 32) return;
  services.files.RemoveFile(scriptPath);
  throw Failure(services.words.Fill(Word::ScriptFailed, {scriptPath, result}));
}

}  // namespace

LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters) {
  const std::wstring scriptName = ScriptNameOf(services.process.ModulePath());
  const ScriptFolders folders = ScriptFoldersFor(services, target, scriptName);
  if (folders.count == 0) {
    services.messages.ShowWarning(services.words[Word::LocationWarning]);
    return LaunchOutcome::NoScriptFolder;
  }
  const auto consoleTarget = ConsoleFormOfPath(services, target);
  if (!consoleTarget) return TellUnreadable(services, target);
  if (!services.codec.ToOem(parameters)) return TellUnreadableParameters(services, parameters);

  // A folder that refuses the script (access denied, write protection, a
  // full disk, a TEMP that names a file) passes it on to the next one, as a
  // path too long does; when none takes it, the first refusal is told.
  Problem first;
  for (int i = 0; i < folders.count; ++i) {
    if (const auto written = WriteScriptIn(services, folders.folder[i], scriptName, *consoleTarget, parameters, first)) {
      RunScript(services, *written);
      return LaunchOutcome::Started;
    }
  }
  if (!first.unreadablePath.empty()) return TellUnreadable(services, first.unreadablePath);
  const std::uint32_t code = InOutCode(first.systemCode);
  throw InOutFailure(code, InOutErrorText(code, services.words));
}
