#include "launch/StartAndWait.h"

#include "launch/LaunchRules.h"
#include "launch/ShellErrorText.h"
#include "launch/WaitCursorScope.h"

namespace {

bool IsProgram(const ResolvedLaunch& launch) {
  return launch.method == LaunchMethod::Script && IsProgramTarget(launch.target);
}

// The program is running: the rest is its own business, and the launcher
// waits, the window still answering.
LaunchResult WaitFor(Services& services, IStartedProcess& process, const std::wstring& target) {
  const std::uint64_t started = services.clock.Milliseconds();
  services.log.Write(services.words.Pattern(Word::LogStarted), {process.Id()});
  const std::optional<std::uint32_t> code = process.WaitForExit();
  if (!code) {
    services.messages.ShowError(services.words.Fill(Word::WaitFailed, {target}));
    return {LaunchOutcome::StartFailed, 0};
  }
  const auto tenths = (static_cast<std::uint32_t>(services.clock.Milliseconds() - started) + 50) / 100;
  services.log.Write(services.words.Pattern(Word::LogEnded), {process.Id(), *code, tenths / 10, tenths % 10});
  return {LaunchOutcome::Finished, *code};
}

LaunchResult ThroughShell(Services& services, const wchar_t* verb, const std::wstring& target,
                          const std::wstring& parameters, const std::wstring& folder) {
  ShellStart start;
  {
    const WaitCursorScope wait(services.waitCursor);
    start = services.processes.StartThroughShell(verb, target, parameters, folder);
  }
  if (start.result == kShellCancelled) {
    services.log.Write(services.words.Pattern(Word::LogCancelled), {});
    return {LaunchOutcome::Cancelled, 0};
  }
  if (start.result <= 32) {
    services.messages.ShowError(ShellErrorText(target, start.result, services.words));
    return {LaunchOutcome::ShellRefused, 0};
  }
  if (!start.process) {
    services.log.Write(services.words.Pattern(Word::LogNoProcess), {});
    return {LaunchOutcome::Finished, 0};
  }
  return WaitFor(services, *start.process, target);
}

}  // namespace

std::wstring DirectCommandLine(const std::wstring& target, const std::wstring& parameters) {
  return text::Fill(parameters.empty() ? "\"%1\"" : "\"%1\" %2", {target, parameters});
}

LaunchResult StartAndWait(Services& services, const ResolvedLaunch& launch) {
  // The script would have run in the launcher's current folder; the shell
  // opens documents in the launcher folder, as a click does.
  const std::wstring scriptFolder = services.process.CurrentFolder();
  if (!IsProgram(launch)) {
    const std::wstring& folder = launch.method == LaunchMethod::Script ? scriptFolder : launch.workingFolder;
    services.log.Write(services.words.Pattern(Word::LogShell), {folder});
    return ThroughShell(services, L"open", launch.target, launch.parameters, folder);
  }
  ProgramStart start;
  {
    const WaitCursorScope wait(services.waitCursor);
    services.log.Write(services.words.Pattern(Word::LogDirect), {scriptFolder});
    start = services.processes.StartProgram(launch.target, DirectCommandLine(launch.target, launch.parameters),
                                            scriptFolder);
  }
  if (start.error == kElevationRequired) {
    services.log.Write(services.words.Pattern(Word::LogElevated), {scriptFolder});
    return ThroughShell(services, L"runas", launch.target, launch.parameters, scriptFolder);
  }
  if (!start.process) {
    services.messages.ShowError(services.words.Fill(Word::StartFailed, {launch.target, start.error}));
    return {LaunchOutcome::StartFailed, 0};
  }
  return WaitFor(services, *start.process, launch.target);
}
