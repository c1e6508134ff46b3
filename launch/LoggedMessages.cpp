#include "launch/LoggedMessages.h"

// The log's line, and where the message is shown: nowhere with nobody there.
IMessages* LoggedMessages::Logged(const std::wstring& text) {
  log_.Write(words_.Pattern(Word::LogMessage), {text});
  return shown_;
}

void LoggedMessages::ShowError(const std::wstring& text) {
  if (IMessages* shown = Logged(text)) shown->ShowError(text);
}

void LoggedMessages::ShowWarning(const std::wstring& text) {
  if (IMessages* shown = Logged(text)) shown->ShowWarning(text);
}

void LoggedMessages::ShowFailure(const std::wstring& text) {
  if (IMessages* shown = Logged(text)) shown->ShowFailure(text);
}

bool LoggedMessages::Ask(const std::wstring& text) {
  IMessages* shown = Logged(text);
  return shown && shown->Ask(text);
}
