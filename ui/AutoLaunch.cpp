// The unattended launch of the entry named by argument 2, and the end of the
// run: its log's last line and its exit code.
#include "platform/OwnWords.h"
#include "platform/Failure.h"
#include "platform/IntegerReader.h"
#include "platform/ProfileFile.h"
#include "platform/Text.h"
#include "ui/uMain.h"

void TfMain::tmrRunProgramTimer() {
  tmrRunProgram.SetEnabled(false);
  if (!switches_.refused.empty()) {
    services_.messages.ShowError(services_.words.Fill(Word::SwitchRefused, {switches_.refused}));
    exitCode_ = LauncherCode(ExitCode::NotANumber);
    services_.application.Terminate();
    return;
  }
  const auto number = ReadInteger(args_.Argument(2));
  if (!number) {
    exitCode_ = LauncherCode(ExitCode::NotANumber);
    services_.application.Terminate();
    return;
  }
  if (Label* row = FindRow(L"lProg_" + text::Decimal(*number))) {
    // One reading of the menu for the entry's Menu, its Suite and its launch.
    const ProfileFile ini(services_.profile, ConfigurationPath());
    // Nobody is there to use a menu: it is neither shown nor launched.
    if (!MenuOf(*row).empty()) {
      exitCode_ = LauncherCode(ExitCode::OpensMenu);
      services_.application.Terminate();
      return;
    }
    // A failure still reaches the window layer, which shows it; the menu
    // then stays open and its exit code tells what happened. A run that
    // waits, or that nobody watches, ends instead, once the failure is told.
    const bool endsAfterFailure = switches_.wait || switches_.quiet || !SuiteOf(*row).empty();
    try {
      const std::optional<LaunchResult> result = ActivateRow(*row, switches_.wait);
      exitCode_ = result ? RunCodeFor(*result) : LauncherCode(ExitCode::OpensMenu);
    } catch (const Failure& failure) {
      exitCode_ = LauncherCode(failure.InOut() ? ExitCode::ScriptNotWritten : ExitCode::Failure);
      if (!endsAfterFailure) throw;
      services_.messages.ShowFailure(FailureText(failure.Message()));
    } catch (...) {
      exitCode_ = LauncherCode(ExitCode::Failure);
      if (!endsAfterFailure) throw;
      services_.messages.ShowFailure(services_.words[Word::UnexpectedFailure]);
    }
  } else {
    exitCode_ = LauncherCode(ExitCode::NoSuchRow);
  }
  services_.application.Terminate();
}

int TfMain::FinishRun() {
  if (!args_.Argument(2).empty()) {
    if (exitCode_.value == 0 && services_.log.Failed()) exitCode_ = LauncherCode(ExitCode::LogNotWritten);
    services_.log.Write(exitCode_.programs ? services_.words.Pattern(Word::LogProgramsCode) : services_.words.Pattern(Word::LogLaunchersCode), {exitCode_.value});
    if (exitCode_.value == 0 && services_.log.Failed()) exitCode_ = LauncherCode(ExitCode::LogNotWritten);
  }
  return ProcessExitCode();
}
