#include "launch/StartThroughScript.h"

#include <optional>

#include "launch/AddBackslash.h"
#include "launch/InOutErrorText.h"
#include "launch/ResolveEnvFolder.h"
#include "launch/ScriptText.h"
#include "platform/Failure.h"
#include "platform/Paths.h"

namespace {

const wchar_t kLocationWarning[] =
    L"Attention ! Cette installation ne peut pas fonctionner \u00e0 partir de cet emplacement. "
    L"Veuiller transf\u00e9rer les installations sur le disque dur du poste local.";

// The folder that will hold the script, or nothing when there is none.
std::optional<std::wstring> ScriptFolderFor(Services& services, const std::wstring& target) {
  if (services.files.DriveTypeOf(paths::DrivePart(target)) == DriveType::Fixed)
    return AddBackslash(paths::FolderPart(target));
  for (const wchar_t* variable : {L"TEMP", L"TMP"}) {
    std::wstring name = variable;
    if (ResolveEnvFolder(services.environment, name)) return name;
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

LaunchOutcome TellUnreadable(Services& services, const std::wstring& what) {
  services.messages.ShowError(L"Le chemin [" + what +
                              L"] contient des caract\u00e8res que l'invite de commandes ne peut pas lire. "
                              L"Renommez le dossier ou lancez le programme directement.");
  return LaunchOutcome::UnreadablePath;
}

}  // namespace

LaunchOutcome StartThroughScript(Services& services, const std::wstring& target, const std::wstring& parameters) {
  const std::optional<std::wstring> folder = ScriptFolderFor(services, target);
  if (!folder) {
    services.messages.ShowWarning(kLocationWarning);
    return LaunchOutcome::NoScriptFolder;
  }
  const std::wstring scriptName = paths::ChangeExtension(paths::NamePart(services.process.ModulePath()), L".bat");
  const std::wstring scriptPath = *folder + scriptName;

  const auto consoleTarget = ConsoleFormOfPath(services, target);
  if (!consoleTarget) return TellUnreadable(services, target);
  const auto consoleScript = ConsoleFormOfScriptPath(services, *folder, scriptName);
  if (!consoleScript) return TellUnreadable(services, scriptPath);
  if (!services.codec.ToOem(parameters)) return TellUnreadable(services, parameters);
  const std::optional<std::string> bytes = services.codec.ToOem(ScriptText(*consoleTarget, parameters, *consoleScript));
  if (!bytes) return TellUnreadable(services, target);

  services.files.RemoveFile(scriptPath);
  if (const std::uint32_t code = services.files.WriteNewFile(scriptPath, *bytes))
    throw InOutFailure(code, InOutErrorText(code));
  // Quoted: a bare path with a blank makes Windows try its first word as a
  // program ("D:\Mes.exe" for "D:\Mes installations\...").
  services.shell.RunHidden(L"\"" + scriptPath + L"\"");
  return LaunchOutcome::Started;
}
