// oleacc, ole32 and oleaut32, loaded at the first WM_GETOBJECT rather than
// imported, with COM started in the window's thread (a single-threaded
// apartment, whose calls the message loop delivers) while this lives.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/LoadedLibrary.h"

class AccessibilityLibraries {
public:
  AccessibilityLibraries();
  ~AccessibilityLibraries();
  AccessibilityLibraries(const AccessibilityLibraries&) = delete;
  AccessibilityLibraries& operator=(const AccessibilityLibraries&) = delete;

  // False when a library or a function is missing, or COM could not start.
  bool Loaded() const { return loaded_; }

  // The answer to WM_GETOBJECT: `object` marshalled for the asking process.
  LRESULT ResultFromObject(REFIID interfaceId, WPARAM flags, IUnknown* object) const {
    return resultFromObject_(interfaceId, flags, object);
  }
  // A BSTR the caller (or the marshaller) frees; null for an empty text.
  BSTR String(const std::wstring& text) const { return text.empty() ? nullptr : allocString_(text.c_str()); }
  // The system's object for the window itself: the client object's parent.
  HRESULT WindowObject(HWND window, IDispatch** object) const {
    return objectFromWindow_(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                             reinterpret_cast<void**>(object));
  }
  // Drops the references other processes hold on `object`.
  void Disconnect(IUnknown* object) const { disconnect_(object, 0); }

private:
  LoadedLibrary ole32_{L"ole32.dll"};
  LoadedLibrary oleaut32_{L"oleaut32.dll"};
  LoadedLibrary oleacc_{L"oleacc.dll"};
  bool comStarted_ = false;
  bool loaded_ = false;
  decltype(&::CoUninitialize) uninitialize_ = nullptr;
  decltype(&::CoDisconnectObject) disconnect_ = nullptr;
  decltype(&::SysAllocString) allocString_ = nullptr;
  decltype(&::LresultFromObject) resultFromObject_ = nullptr;
  decltype(&::AccessibleObjectFromWindow) objectFromWindow_ = nullptr;
};
