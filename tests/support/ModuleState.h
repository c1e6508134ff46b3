// The module state of uMain (IniFileName, LaunchedList) put back as a run
// starts it, before and after each test that makes a form, so that no test
// sees what another left.
#pragma once

#include "menu/MenuKeys.h"
#include "ui/uMain.h"

inline void ResetModuleState() {
  uMain::IniFileName = menu::kDefaultFile;
  uMain::LaunchedList.reset();
}
