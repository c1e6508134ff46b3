#include "launch/LoggedMessages.h"

#include "launch/LaunchTexts.h"

void LoggedMessages::ShowError(const std::wstring& text) {
  log_.Write(texts::kLogMessage, {text});
  if (shown_) shown_->ShowError(text);
}

void LoggedMessages::ShowWarning(const std::wstring& text) {
  log_.Write(texts::kLogMessage, {text});
  if (shown_) shown_->ShowWarning(text);
}

void LoggedMessages::ShowFailure(const std::wstring& text) {
  log_.Write(texts::kLogMessage, {text});
  if (shown_) shown_->ShowFailure(text);
}

bool LoggedMessages::Ask(const std::wstring& text) {
  log_.Write(texts::kLogMessage, {text});
  return shown_ && shown_->Ask(text);
}
