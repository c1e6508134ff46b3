// The messages of an unattended run: each text goes to the run's log; the
// person at the screen sees it too, unless nobody is there (/quiet), when
// no box is shown at all and no question waits for an answer.
#pragma once

#include "platform/Services.h"

class LoggedMessages final : public IMessages {
public:
  // `shown`: where messages are shown, or nullptr when nobody is there.
  LoggedMessages(IMessages* shown, IEventLog& log, const OwnWords& words) : shown_(shown), log_(log), words_(words) {}

  void ShowError(const std::wstring& text) override;
  void ShowWarning(const std::wstring& text) override;
  void ShowFailure(const std::wstring& text) override;
  // Nobody there: "Non", the run goes on as it would without the question.
  bool Ask(const std::wstring& text) override;

private:
  IMessages* Logged(const std::wstring& text);

  IMessages* shown_;
  IEventLog& log_;
  const OwnWords& words_;
};
