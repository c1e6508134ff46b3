#include "platform/win32/Application.h"

#include "platform/DecodingProfileReader.h"
#include "platform/win32/MainWindow.h"
#include "platform/win32/Win32FileBytes.h"
#include "platform/win32/Win32Operations.h"
#include "platform/win32/Win32Ui.h"
#include "ui/uMain.h"

namespace {

void RunMessageLoop() {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int RunLauncher(HINSTANCE instance) {
  Win32Operations operations;
  // UTF-8 files are decoded by us; the others go to the system's reader.
  Win32FileBytes fileBytes;
  DecodingProfileReader profile{fileBytes, operations};
  Win32Messages messages;
  Win32Application application;
  Win32WaitCursor waitCursor;
  Services services{profile,    operations, operations, operations, operations,
                    messages,   application, waitCursor, operations, operations};
  TfMain form(services, CommandLine(GetCommandLineW()));

  std::unique_ptr<MainWindow> window;
  try {
    window = std::make_unique<MainWindow>(instance, form, waitCursor);
  } catch (const Failure& failure) {
    ShowFailure(nullptr, FailureText(failure.Message()));
    return 1;
  }
  operations.SetOwnerWindow(window->Handle());
  messages.SetOwner(window->Handle());
  application.SetMainWindow(window->Handle());

  // A missing configuration posts the quit message here: the window still
  // shows for a moment and the loop ends when it takes the message.
  window->Call([&] { form.FormCreate(); });
  window->Call([&] { form.FitRowsOnPanel(); });
  window->Show();
  RunMessageLoop();
  return form.ProcessExitCode();
}
