// The rule of a suite: which programs' codes let it go on, and the code it
// ends with.
#pragma once

#include <cstdint>

// Windows Installer's "restart required" and "restart started": the program
// succeeded.
inline constexpr std::uint32_t kRestartRequired = 3010;
inline constexpr std::uint32_t kRestartStarted = 1641;

// 0, 3010 and 1641 let the suite go on; any other code stops it.
inline bool SuiteGoesOn(std::uint32_t code) { return code == 0 || code == kRestartRequired || code == kRestartStarted; }

// The code a finished suite returns, given what it returned so far and the
// code of the program that just ended: a restart already under way (1641)
// over one required (3010) over 0.
inline std::uint32_t SuiteCodeAfter(std::uint32_t sofar, std::uint32_t code) {
  if (sofar == kRestartStarted || code == kRestartStarted) return kRestartStarted;
  if (sofar == kRestartRequired || code == kRestartRequired) return kRestartRequired;
  return 0;
}
