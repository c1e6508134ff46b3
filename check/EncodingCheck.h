// How the launcher will read the configuration file's bytes, and the slips
// of encoding an editor makes: UTF-16 saved without its byte-order mark
// (the Windows profile reader reads nothing of it), and a file that is UTF-8
// but for a line or two saved in the ANSI code page.
#pragma once

#include <string_view>

#include "check/MenuCheck.h"

// Fills report.encoding and report.highBytes, and the encoding findings.
// False when the launcher reads nothing of the file.
bool CheckEncoding(std::string_view bytes, MenuReport& report);
