#include "launch/RunProgram.h"

#include "launch/LaunchRules.h"
#include "launch/MissingFileText.h"
#include "launch/ShellErrorText.h"
#include "launch/StartThroughScript.h"

namespace {

// The hourglass for the whole application while a launch is under way; the
// default cursor comes back however the launch ends.
class WaitCursorScope {
public:
  explicit WaitCursorScope(IWaitCursor& cursor) : cursor_(cursor) { cursor_.SetWait(true); }
  ~WaitCursorScope() { cursor_.SetWait(false); }
  WaitCursorScope(const WaitCursorScope&) = delete;
  WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
  IWaitCursor& cursor_;
};

LaunchOutcome OpenThroughShell(Services& services, const std::wstring& target, const std::wstring& parameters,
                               const std::wstring& folder) {
  const std::intptr_t result = services.shell.Open(target, parameters, folder);
  // A refusal is told, not passed over in silence; a cancel is the user's choice.
  if (result <= 32 && result != kShellCancelled) {
    services.messages.ShowError(ShellErrorText(target, result));
    return LaunchOutcome::ShellRefused;
  }
  return LaunchOutcome::Started;
}

}  // namespace

LaunchOutcome RunProgram(Services& services, const std::wstring& command, const std::wstring& parameters,
                         const std::wstring& folder, bool quotedTarget) {
  IFileSystem& files = services.files;
  const bool web = IsWebAddress(command);
  // Refused before any file test: no file could ever be started by it.
  if (RefusalOf(text::Cut(command, kBufferLength), web) != TargetRefusal::None) {
    services.messages.ShowError(MissingFileText(folder, text::Cut(command, kBufferLength)));
    return LaunchOutcome::TargetMissing;
  }
  if (!web) {
    const std::wstring candidate = ExistenceCandidate(command, quotedTarget);
    if (!PassesExistenceTest(candidate, folder, [&](const std::wstring& path) { return files.FileExists(path); })) {
      services.messages.ShowError(MissingFileText(folder, candidate));
      return LaunchOutcome::TargetMissing;
    }
  }

  const std::wstring target =
      LaunchedTarget(command, folder, [&](const std::wstring& path) { return files.FileExists(path); });
  const std::wstring params = text::Cut(parameters, kBufferLength);
  const std::wstring workingFolder = text::Cut(folder, kBufferLength);

  const WaitCursorScope wait(services.waitCursor);
  if (MethodFor(target, web) == LaunchMethod::Script) return StartThroughScript(services, target, params);
  return OpenThroughShell(services, target, params, workingFolder);
}
