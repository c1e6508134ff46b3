// The checker's report for a person: a header, one block per entry, a result
// line. The checker speaks English; the launcher's own messages it quotes
// stay French.
#pragma once

#include <string>

#include "check/MenuCheck.h"
#include "check/MenuTree.h"

// `strict`: the result line says that warnings count as errors.
std::wstring ReportText(const MenuReport& report, bool strict = false);
// The starting menu, then each menu reached from it under a line naming the
// entries that open it; one result line for all.
std::wstring ReportText(const MenuTree& tree, bool strict = false);
