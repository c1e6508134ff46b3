// The checker's report for a person: a header, one block per entry, a result
// line. The checker speaks English; the launcher's own messages it quotes
// stay French.
#pragma once

#include <string>

#include "check/MenuCheck.h"

// `strict`: the result line says that warnings count as errors.
std::wstring ReportText(const MenuReport& report, bool strict = false);
