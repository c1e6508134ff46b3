#include "launch/InOutErrorText.h"

namespace {

constexpr std::uint32_t kHandleDiskFull = 39;  // ERROR_HANDLE_DISK_FULL
constexpr std::uint32_t kDiskFull = 112;       // ERROR_DISK_FULL
constexpr std::uint32_t kInOutDiskFull = 101;

}  // namespace

std::uint32_t InOutCode(std::uint32_t systemCode) {
  if (systemCode == kHandleDiskFull || systemCode == kDiskFull) return kInOutDiskFull;
  return systemCode;
}

std::wstring InOutErrorText(std::uint32_t code, const OwnWords& words) {
  switch (code) {
    case 2: return words[Word::InOutNoFile];
    case 3: return words[Word::InOutBadName];
    case 4: return words[Word::InOutTooMany];
    case 5: return words[Word::InOutDenied];
    case 100: return words[Word::InOutPastEnd];
    case kInOutDiskFull: return words[Word::InOutDiskFull];
    case 106: return words[Word::InOutBadNumber];
    default: return words.Fill(Word::InOutOther, {code});
  }
}
