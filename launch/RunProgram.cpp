#include "launch/RunProgram.h"

#include "launch/LaunchRules.h"
#include "launch/MissingFileText.h"
#include "launch/ShellErrorText.h"
#include "launch/StartAndWait.h"
#include "launch/StartThroughScript.h"
#include "launch/WaitCursorScope.h"

namespace {

LaunchOutcome OpenThroughShell(Services& services, const std::wstring& target, const std::wstring& parameters,
                               const std::wstring& folder) {
  const std::intptr_t result = services.shell.Open(target, parameters, folder);
  // A refusal is told, not passed over in silence; a cancel is the user's choice.
  if (result <= 32 && result != kShellCancelled) {
    services.messages.ShowError(ShellErrorText(target, result, services.words));
    return LaunchOutcome::ShellRefused;
  }
  return LaunchOutcome::Started;
}

}  // namespace

std::optional<ResolvedLaunch> ResolveLaunch(Services& services, const std::wstring& command,
                                            const std::wstring& parameters, const std::wstring& folder,
                                            bool quotedTarget) {
  IFileSystem& files = services.files;
  const bool web = IsWebAddress(command);
  // Refused before any file test: no file could ever be started by it.
  if (RefusalOf(text::Cut(command, kBufferLength), web) != TargetRefusal::None) {
    services.messages.ShowError(MissingFileText(folder, text::Cut(command, kBufferLength), services.words));
    return std::nullopt;
  }
  if (!web) {
    const std::wstring candidate = ExistenceCandidate(command, quotedTarget);
    if (!PassesExistenceTest(candidate, folder, [&](const std::wstring& path) { return files.FileExists(path); })) {
      services.messages.ShowError(MissingFileText(folder, candidate, services.words));
      return std::nullopt;
    }
  }
  ResolvedLaunch launch;
  launch.target = LaunchedTarget(command, folder, [&](const std::wstring& path) { return files.FileExists(path); });
  launch.parameters = text::Cut(parameters, kBufferLength);
  launch.workingFolder = text::Cut(folder, kBufferLength);
  launch.web = web;
  launch.method = MethodFor(launch.target, web);
  services.log.Write(services.words.Pattern(Word::LogTarget), {launch.target, launch.parameters});
  return launch;
}

LaunchOutcome RunProgram(Services& services, const std::wstring& command, const std::wstring& parameters,
                         const std::wstring& folder, bool quotedTarget) {
  const std::optional<ResolvedLaunch> launch = ResolveLaunch(services, command, parameters, folder, quotedTarget);
  if (!launch) return LaunchOutcome::TargetMissing;

  const WaitCursorScope wait(services.waitCursor);
  if (launch->method == LaunchMethod::Script) {
    services.log.Write(services.words.Pattern(Word::LogScript), {});
    return StartThroughScript(services, launch->target, launch->parameters);
  }
  services.log.Write(services.words.Pattern(Word::LogShell), {launch->workingFolder});
  return OpenThroughShell(services, launch->target, launch->parameters, launch->workingFolder);
}

LaunchResult RunProgramAndWait(Services& services, const std::wstring& command, const std::wstring& parameters,
                               const std::wstring& folder, bool quotedTarget, std::wstring* startedTarget) {
  const std::optional<ResolvedLaunch> launch = ResolveLaunch(services, command, parameters, folder, quotedTarget);
  if (!launch) return {LaunchOutcome::TargetMissing, 0};
  if (launch->web) {
    const WaitCursorScope wait(services.waitCursor);
    services.log.Write(services.words.Pattern(Word::LogWebAddress), {});
    return {OpenThroughShell(services, launch->target, launch->parameters, launch->workingFolder), 0};
  }
  if (startedTarget) *startedTarget = launch->target;
  return StartAndWait(services, *launch);
}
