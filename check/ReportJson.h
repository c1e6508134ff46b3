// The checker's report for a build script: one JSON document.
#pragma once

#include <string>

#include "check/MenuCheck.h"
#include "check/MenuTree.h"

// `strict`: "ok" is false when there is a warning, too. The starting menu's
// fields stand at the top; "menus" holds one document for each menu reached
// from it, with the entries that open it; "ok" is the verdict on all.
std::wstring ReportJson(const MenuTree& tree, bool strict = false);
// A menu on its own.
std::wstring ReportJson(const MenuReport& report, bool strict = false);
