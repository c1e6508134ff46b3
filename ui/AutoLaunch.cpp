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
    // Nobody is there to use a menu: it is neither shown nor launched.
    if (!MenuOf(*row).empty()) {
      exitCode_ = ExitCode::OpensMenu;
      services_.application.Terminate();
      return;
    }
    // A failure still reaches the window layer, which shows it; the menu
    // then stays open and its exit code tells what happened.
    std::optional<LaunchOutcome> outcome;
    try {
      outcome = lProg_Click(*row);
    } catch (const InOutFailure&) {
      exitCode_ = ExitCode::ScriptNotWritten;
      throw;
    } catch (...) {
      exitCode_ = ExitCode::Failure;
      throw;
    }
    exitCode_ = outcome ? ExitCodeFor(*outcome) : ExitCode::OpensMenu;
  } else {
    exitCode_ = ExitCode::NoSuchRow;
  }
  services_.application.Terminate();
}
