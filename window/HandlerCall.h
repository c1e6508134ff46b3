// Every call from the window layer into a handler of the main window goes
// through CallHandler: a failure raised there is shown to the user and the
// run goes on, as nothing may unwind through Windows' own frames.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <utility>

#include "platform/Failure.h"
#include "platform/OwnWords.h"
#include "platform/win32/ControlsContext.h"

// Message box with the error icon and the application title as caption.
void ShowFailure(HWND owner, ControlsContext& controls, const std::wstring& text);

// True when the handler returned, false when it raised a failure. `words`:
// the launcher's own, for a failure that carries no text of ours.
template <class Handler>
bool CallHandler(HWND owner, ControlsContext& controls, const OwnWords& words, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (const Failure& failure) {
    ShowFailure(owner, controls, FailureText(failure.Message()));
  } catch (const std::exception&) {
    ShowFailure(owner, controls, words[Word::UnexpectedFailure]);
  } catch (...) {
    ShowFailure(owner, controls, words[Word::UnexpectedFailure]);
  }
  return false;
}
