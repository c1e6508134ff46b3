#include "window/CommonControls.h"

#include <commctrl.h>

CommonControls::CommonControls() {
  decltype(&::InitCommonControlsEx) initialise = nullptr;
  if (!library_.Find("InitCommonControlsEx", initialise)) return;
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
  loaded_ = initialise(&classes) != FALSE;
}
