// The unattended launch of the entry named by argument 2.
#include "platform/Failure.h"
#include "platform/IntegerReader.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::tmrRunProgramTimer() {
  tmrRunProgram.SetEnabled(false);
  int number = 0;
  if (const auto value = ReadInteger(args_.Argument(2))) {
    number = *value;
  } else {
    exitCode_ = ExitCode::NotANumber;
    services_.application.Terminate();
  }
  if (Label* row = FindRow(L"lProg_" + text::Decimal(number))) {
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
  } else if (exitCode_ == ExitCode::Ok) {
    exitCode_ = ExitCode::NoSuchRow;
  }
  services_.application.Terminate();
}
