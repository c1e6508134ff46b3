#include "check/posix/IsoLibrary.h"

#include "check/Utf8.h"

IsoLibrary::IsoLibrary() {
  ready_ = iso_init() >= 0;
  if (!ready_) return;
  char utf8[] = "UTF-8", warning[] = "WARNING", never[] = "NEVER", id[] = "launcher-check";
  iso_set_local_charset(utf8, 0);
  iso_set_msgs_severities(warning, never, id);
}

IsoLibrary::~IsoLibrary() {
  if (ready_) iso_finish();
}

std::vector<IsoLibrary::Message> IsoLibrary::TakeMessages() {
  std::vector<Message> messages;
  char all[] = "ALL", sorry[] = "SORRY";
  int sorryRank = 0;
  iso_text_to_sev(sorry, &sorryRank);
  char text[ISO_MSGS_MESSAGE_LEN] = {}, severity[80] = {};
  int code = 0, image = 0;
  while (iso_obtain_msgs(all, &code, &image, text, severity) == 1) {
    int rank = 0;
    iso_text_to_sev(severity, &rank);
    messages.push_back({rank >= sorryRank, FromUtf8(text)});
  }
  return messages;
}

std::wstring IsoError(int code) {
  const char* text = iso_error_to_msg(code);
  return FromUtf8(text ? text : "unknown libisofs error");
}
