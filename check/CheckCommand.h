// launcher-check's command line and output, apart from the system: the entry
// point hands in the arguments and a file probe and writes what comes back.
#pragma once

#include <string>
#include <vector>

#include "check/FileProbe.h"
#include "check/ImageMaker.h"
#include "check/MenuCheck.h"

struct CheckOutput {
  int status = 0;  // 0 the menu passes, 1 it does not, 2 a usage error, 3 the image failed
  std::wstring out, err;
};

// `args` without the program name. `separator` is the system's folder
// separator, appended to a menu folder given without one. `system` says what
// the system offers (drive paths, the labels' font); the roots come from
// the arguments. `images` writes the disc image of --image (none: this
// system makes none).
CheckOutput RunCheck(const std::vector<std::wstring>& args, IFileProbe& probe, wchar_t separator,
                     CheckOptions system = {}, IImageMaker* images = nullptr);
