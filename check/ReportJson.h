// The checker's report for a build script: one JSON document.
#pragma once

#include <string>

#include "check/MenuCheck.h"

// `strict`: "ok" is false when there is a warning, too.
std::wstring ReportJson(const MenuReport& report, bool strict = false);
