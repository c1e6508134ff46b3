#include "window/AccessibilityLibraries.h"

AccessibilityLibraries::AccessibilityLibraries() {
  decltype(&::CoInitializeEx) initialize = nullptr;
  const bool found = ole32_.Find("CoInitializeEx", initialize) && ole32_.Find("CoUninitialize", uninitialize_) &&
                     ole32_.Find("CoDisconnectObject", disconnect_) &&
                     oleaut32_.Find("SysAllocString", allocString_) &&
                     oleacc_.Find("LresultFromObject", resultFromObject_) &&
                     oleacc_.Find("AccessibleObjectFromWindow", objectFromWindow_);
  if (!found) return;
  // S_FALSE: COM was already started in this thread; it is ended as often.
  comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  loaded_ = comStarted_;
}

AccessibilityLibraries::~AccessibilityLibraries() {
  if (comStarted_) uninitialize_();
}
