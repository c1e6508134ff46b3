#include "launch/StartThroughScript.h"

#include <cstddef>
#include <optional>

#include "launch/AddBackslash.h"
#include "launch/InOutErrorText.h"
#include "launch/ResolveEnvFolder.h"
#include "launch/ScriptText.h"
#include "platform/Failure.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace {

const wchar_t kLocationWarning[] =
    L"Attention ! Cette installation ne peut pas fonctionner \u00e0 partir de cet emplacement. "
    L"Veuiller transf\u00e9rer les installations sur le disque dur du poste local.";

// The file layer holds at most 259 characters of a file's path.
constexpr std::size_t kLongestPath = 259;

// The folder that will hold the script: beside a target on a local hard
// disk, else TEMP, else TMP, the first where the script's path fits the file
// layer; nothing when none does.
std::optional<std::wstring> ScriptFolderFor(Services& services, const std::wstring& target,
                                            const std::wstring& scriptName) {
  const auto fits = [&](const std::wstring& folder) { return folder.size() + scriptName.size() <= kLongestPath; };
  if (services.files.DriveTypeOf(paths::DrivePart(target)) == DriveType::Fixed) {
    const std::wstring beside = AddBackslash(paths::FolderPart(target));
    if (fits(beside)) return beside;
  }
  for (const wchar_t* variable : {L"TEMP", L"TMP"}) {
    std::wstring name = variable;
    if (ResolveEnvFolder(services.environment, name) && fits(name)) return name;
  }
  return std::nullopt;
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
  services.messages.ShowError(L"Le chemin [" + path +
                              L"] contient des caract\u00e8res que l'invite de commandes ne peut pas lire. "
                              L"Renommez le dossier ou lancez le programme directement.");
  return LaunchOutcome::UnreadablePath;
}

// Parameters are no folder to rename: the program is to be started directly.
LaunchOutcome TellUnreadableParameters(Services& services, const std::wstring& parameters) {
  services.messages.ShowError(L"Les param\u00e8tres [" + parameters +
                              L"] contiennent des caract\u00e8res que l'invite de commandes ne peut pas lire. "
                              L"Lancez le programme directement.");
  return LaunchOutcome::UnreadablePath;
}

// WinExec's codes below 32 are a refusal: a script that never runs cannot
// erase itself, so it is erased here and the failure raised like any other.
void RunScript(Services& services, const std::wstring& scriptPath) {
  // Quoted: a bare path with a blank makes Windows try its first word as a
  // program ("D:\Mes.exe" for "D:\Mes installations\...").
  const std::uint32_t result = services.shell.RunHidden(L"\"" + scriptPath + L"\"");
  if (result >= 32) return;
  services.files.RemoveFile(scriptPath);
  throw Failure(L"Le script [" + scriptPath + L"] n'a pas pu \u00eatre lanc\u00e9 (erreur " + text::Decimal(result) +
                L").");
}

}  // namespace

LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters) {
  const std::wstring scriptName = paths::ChangeExtension(paths::NamePart(services.process.ModulePath()), L".bat");
  const std::optional<std::wstring> folder = ScriptFolderFor(services, target, scriptName);
  if (!folder) {
    services.messages.ShowWarning(kLocationWarning);
    return LaunchOutcome::NoScriptFolder;
  }
  const std::wstring scriptPath = *folder + scriptName;

  const auto consoleTarget = ConsoleFormOfPath(services, target);
  if (!consoleTarget) return TellUnreadable(services, target);
  const auto consoleScript = ConsoleFormOfScriptPath(services, *folder, scriptName);
  if (!consoleScript) return TellUnreadable(services, scriptPath);
  if (!services.codec.ToOem(parameters)) return TellUnreadableParameters(services, parameters);
  const std::optional<std::string> bytes = services.codec.ToOem(ScriptText(*consoleTarget, parameters, *consoleScript));
  if (!bytes) return TellUnreadable(services, target);

  services.files.RemoveFile(scriptPath);
  if (const std::uint32_t systemCode = services.files.WriteNewFile(scriptPath, *bytes)) {
    const std::uint32_t code = InOutCode(systemCode);
    throw InOutFailure(code, InOutErrorText(code));
  }
  RunScript(services, scriptPath);
  return LaunchOutcome::Started;
}
