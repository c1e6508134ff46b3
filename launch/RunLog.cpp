#include "launch/RunLog.h"

std::wstring LogLine(const LocalTime& t, std::wstring event) {
  for (wchar_t& c : event)
    if (c == L'\r' || c == L'\n') c = L' ';
  wchar_t time[] = L"0000-00-00 00:00:00";
  const int fields[] = {t.year / 100, t.year, t.month, t.day, t.hour, t.minute, t.second};
  // Two digits per field, at these places.
  const unsigned char at[] = {0, 2, 5, 8, 11, 14, 17};
  for (int i = 0; i < 7; ++i) {
    time[at[i]] = static_cast<wchar_t>(L'0' + fields[i] / 10 % 10);
    time[at[i] + 1] = static_cast<wchar_t>(L'0' + fields[i] % 10);
  }
  return text::Fill("%1 %2\r\n", {time, event});
}

void RunLog::Write(std::string_view pattern, std::initializer_list<text::TextPart> parts) {
  if (!wanted_) return;
  // A log was asked for but has no place (no TEMP, no TMP).
  if (path_.empty() || files_.AppendText(path_, LogLine(clock_.Now(), text::Fill(pattern, parts))) != 0)
    failed_ = true;
}
