// The log of an unattended run: one line per event, each beginning with the
// local date and time, in UTF-8 with a byte-order mark, appended to the file
// (created when it is not there, never truncated). Each line is written as it
// happens, so a run that is killed still leaves what it did.
#pragma once

#include <string>

#include "platform/Services.h"

class RunLog final : public IEventLog {
public:
  // `wanted` false: no log, every event is dropped.
  RunLog(IFileSystem& files, IClock& clock, bool wanted, std::wstring path)
      : files_(files), clock_(clock), wanted_(wanted), path_(std::move(path)) {}

  void Write(std::string_view pattern, std::initializer_list<text::TextPart> parts) override;
  // A line could not be written (the file's folder is missing or read-only,
  // the disk is full, or `path` is empty: no folder could hold the log).
  bool Failed() const override { return failed_; }

private:
  IFileSystem& files_;
  IClock& clock_;
  bool wanted_;
  std::wstring path_;
  bool failed_ = false;
};

// "2024-05-03 14:02:11 <event>" and CR LF: the time the same on every
// machine, whatever its locale, and the event on one line (line breaks
// inside it become blanks).
std::wstring LogLine(const LocalTime& time, std::wstring event);
