// Operating-system queries.
#pragma once

#include "platform/Services.h"

class TOSInfo {
public:
  TOSInfo() = delete;
  // True when this 32-bit program runs on 64-bit Windows. Raises
  // Failure("Bad process handle") when the query itself fails.
  static bool IsWow64(IWow64Query& query);
};
