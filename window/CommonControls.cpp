#include "window/CommonControls.h"

namespace {

template <class Function>
void Find(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

CommonControls::CommonControls() : module_(LoadLibraryW(L"comctl32.dll")) {
  if (!module_) return;
  decltype(&::InitCommonControlsEx) initialise = nullptr;
  Find(module_, "InitCommonControlsEx", initialise);
  Find(module_, "ImageList_Create", create_);
  Find(module_, "ImageList_Add", add_);
  Find(module_, "ImageList_Destroy", destroy_);
  Find(module_, "SetWindowSubclass", subclass_);
  Find(module_, "RemoveWindowSubclass", unsubclass_);
  Find(module_, "DefSubclassProc", defaultProcedure_);
  if (!initialise || !create_ || !add_ || !destroy_ || !subclass_ || !unsubclass_ || !defaultProcedure_) return;
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  loaded_ = initialise(&classes) != FALSE;
}

CommonControls::~CommonControls() {
  if (module_) FreeLibrary(module_);
}
