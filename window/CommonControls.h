// comctl32, loaded at run time rather than imported: its set-up (which also
// opens the display connection) is paid after the first frame, not before.
// The manifest still selects version 6 for LoadLibraryW.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

class CommonControls {
public:
  // Loads the library and registers the tool-bar and tool-tip classes.
  // Loaded() is false when the library or one of its functions is missing.
  CommonControls();
  ~CommonControls();
  CommonControls(const CommonControls&) = delete;
  CommonControls& operator=(const CommonControls&) = delete;

  bool Loaded() const { return loaded_; }

  HIMAGELIST CreateImageList(int width, int height, UINT flags, int initial, int grow) const {
    return create_(width, height, flags, initial, grow);
  }
  int AddToImageList(HIMAGELIST list, HBITMAP image, HBITMAP mask) const { return add_(list, image, mask); }
  void DestroyImageList(HIMAGELIST list) const { destroy_(list); }
  bool Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) const {
    return subclass_(window, procedure, id, data) != FALSE;
  }
  void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) const { unsubclass_(window, procedure, id); }
  LRESULT DefaultSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    return defaultProcedure_(window, message, wParam, lParam);
  }

private:
  HMODULE module_ = nullptr;
  bool loaded_ = false;
  decltype(&::ImageList_Create) create_ = nullptr;
  decltype(&::ImageList_Add) add_ = nullptr;
  decltype(&::ImageList_Destroy) destroy_ = nullptr;
  decltype(&::SetWindowSubclass) subclass_ = nullptr;
  decltype(&::RemoveWindowSubclass) unsubclass_ = nullptr;
  decltype(&::DefSubclassProc) defaultProcedure_ = nullptr;
};

// An image list made through `CommonControls`, destroyed with its owner.
class OwnedImageList {
public:
  OwnedImageList() = default;
  OwnedImageList(const CommonControls& controls, HIMAGELIST list) : controls_(&controls), list_(list) {}
  ~OwnedImageList() {
    if (list_) controls_->DestroyImageList(list_);
  }
  OwnedImageList(const OwnedImageList&) = delete;
  OwnedImageList& operator=(const OwnedImageList&) = delete;
  OwnedImageList(OwnedImageList&& other) noexcept
      : controls_(other.controls_), list_(std::exchange(other.list_, nullptr)) {}
  HIMAGELIST Get() const { return list_; }

private:
  const CommonControls* controls_ = nullptr;
  HIMAGELIST list_ = nullptr;
};
