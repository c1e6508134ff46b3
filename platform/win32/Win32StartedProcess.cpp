#include "platform/win32/Win32StartedProcess.h"

namespace {

// Puts the quit message taken from the queue back for the program's own
// loop, however the wait ends.
class QuitKept {
public:
  QuitKept() = default;
  QuitKept(const QuitKept&) = delete;
  QuitKept& operator=(const QuitKept&) = delete;
  ~QuitKept() {
    if (taken_) PostQuitMessage(static_cast<int>(code_));
  }
  bool Taken() const { return taken_; }
  // Dispatches what is waiting in the queue, up to a quit message.
  void DispatchWaiting() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        taken_ = true;
        code_ = message.wParam;
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

private:
  bool taken_ = false;
  WPARAM code_ = 0;
};

}  // namespace

// The window goes on painting and answering (Réduire, screen readers, other
// programs' broadcasts) while an installer runs: a wait that only blocked
// would freeze it, and a program that broadcasts to every window would wait
// for us. Once the quit message has come, the program is ending: the wait
// goes on without the loop.
std::optional<std::uint32_t> Win32StartedProcess::WaitForExit() {
  HANDLE process = handle_.get();
  {
    QuitKept quit;
    for (;;) {
      const DWORD woken = quit.Taken() ? WaitForSingleObject(process, INFINITE)
                                       : MsgWaitForMultipleObjectsEx(1, &process, INFINITE, QS_ALLINPUT,
                                                                     MWMO_INPUTAVAILABLE);
      if (woken == WAIT_OBJECT_0) break;
      if (quit.Taken() || woken != WAIT_OBJECT_0 + 1) return std::nullopt;
      quit.DispatchWaiting();
    }
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(process, &code)) return std::nullopt;
  return code;
}
