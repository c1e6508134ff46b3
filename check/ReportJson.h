// The checker's report for a build script: one JSON document.
#pragma once

#include <string>

#include "check/MenuCheck.h"

std::wstring ReportJson(const MenuReport& report);
