// Every call from the window layer into a handler of the main window goes
// through CallHandler: a failure raised there is shown to the user and the
// run goes on, as nothing may unwind through Windows' own frames.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <utility>

#include "platform/Failure.h"

// Message box with the error icon and the application title as caption.
void ShowFailure(HWND owner, const std::wstring& text);

template <class Handler>
void CallHandler(HWND owner, Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (const Failure& failure) {
    ShowFailure(owner, FailureText(failure.Message()));
  } catch (const std::exception&) {
    ShowFailure(owner, kUnexpectedFailureText);
  } catch (...) {
    ShowFailure(owner, kUnexpectedFailureText);
  }
}
