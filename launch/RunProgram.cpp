// The one place where a target is started: existence check, resolution
// against the launcher folder, then the hand-off script or the shell.
#include "launch/AddBackslash.h"
#include "launch/ShellErrorText.h"
#include "launch/StartThroughScript.h"
#include "launch/WebAddress.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "ui/uMain.h"

namespace {

constexpr std::size_t kBufferLength = 255;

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

// The command up to its first blank, trimmed.
std::wstring FirstWord(const std::wstring& command) {
  const std::size_t blank = command.find(L' ');
  if (blank == std::wstring::npos) return command;
  return text::Trim(std::wstring_view(command).substr(0, blank + 1));
}

}  // namespace

void TfMain::RunProgram(const std::wstring& command, const std::wstring& parameters, const std::wstring& folder,
                        bool quotedTarget) {
  IFileSystem& files = services_.files;
  const bool web = IsWebAddress(command);
  if (!web) {
    const std::wstring candidate = text::Cut(quotedTarget ? command : FirstWord(command), kBufferLength);
    if (!files.FileExists(candidate) && !files.FileExists(AddBackslash(folder) + candidate)) {
      services_.messages.ShowError(L"Le fichier [" + AddBackslash(folder) + candidate + L"] n'existe pas.");
      lastLaunch_ = LaunchOutcome::TargetMissing;
      return;
    }
  }

  std::wstring target = text::Cut(command, kBufferLength);
  if (target.rfind(L".\\", 0) == 0)
    target = text::Cut(folder + target.substr(2), kBufferLength);
  else if (!files.FileExists(target) && files.FileExists(folder + target))
    target = text::Cut(folder + target, kBufferLength);
  const std::wstring params = text::Cut(parameters, kBufferLength);
  const std::wstring workingFolder = text::Cut(folder, kBufferLength);

  const WaitCursorScope wait(services_.waitCursor);
  const std::wstring ext = text::UpperAZ(paths::Extension(target));
  if ((ext == L".MSI" || ext == L".EXE") && !web) {
    lastLaunch_ = StartThroughScript(services_, target, params);
    return;
  }
  const std::intptr_t result = services_.shell.Open(target, params, workingFolder);
  lastLaunch_ = LaunchOutcome::Started;
  // A refusal is told, not passed over in silence; a cancel is the user's choice.
  if (result <= 32 && result != kShellCancelled) {
    services_.messages.ShowError(ShellErrorText(target, result));
    lastLaunch_ = LaunchOutcome::ShellRefused;
  }
}
