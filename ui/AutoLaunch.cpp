// The unattended launch of the entry named by argument 2.
#include "platform/IntegerReader.h"
#include "ui/uMain.h"

void TfMain::tmrRunProgramTimer() {
  tmrRunProgram.SetEnabled(false);
  int number = 0;
  if (const auto value = ReadInteger(args_.Argument(2)))
    number = *value;
  else
    services_.application.Terminate();
  if (Label* row = FindRow(L"lProg_" + std::to_wstring(number))) lProg_Click(*row);
  // Not reached when the click raised a failure: the menu then stays open.
  services_.application.Terminate();
}
