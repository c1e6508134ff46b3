// The unattended launch of the entry named by argument 2.
#include "platform/Failure.h"
#include "platform/IntegerReader.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::tmrRunProgramTimer() {
  tmrRunProgram.SetEnabled(false);
  const auto number = ReadInteger(args_.Argument(2));
  if (!number) {
    exitCode_ = ExitCode::NotANumber;
    services_.application.Terminate();
    return;
  }
  if (Label* row = FindRow(L"lProg_" + text::Decimal(*number))) {
    // A failure still reaches the window layer, which shows it; the menu
    // then stays open and its exit code tells what happened.
    LaunchOutcome outcome = LaunchOutcome::Started;
    try {
      outcome = lProg_Click(*row);
    } catch (const InOutFailure&) {
      exitCode_ = ExitCode::ScriptNotWritten;
      throw;
    } catch (...) {
      exitCode_ = ExitCode::Failure;
      throw;
    }
    exitCode_ = ExitCodeFor(outcome);
  } else {
    exitCode_ = ExitCode::NoSuchRow;
  }
  services_.application.Terminate();
}
