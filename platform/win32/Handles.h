// Owners of the window-system handles that are not GDI objects.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <utility>

class OwnedImageList {
public:
  OwnedImageList() = default;
  explicit OwnedImageList(HIMAGELIST list) : list_(list) {}
  ~OwnedImageList() {
    if (list_) ImageList_Destroy(list_);
  }
  OwnedImageList(const OwnedImageList&) = delete;
  OwnedImageList& operator=(const OwnedImageList&) = delete;
  OwnedImageList(OwnedImageList&& other) noexcept : list_(std::exchange(other.list_, nullptr)) {}
  HIMAGELIST Get() const { return list_; }

private:
  HIMAGELIST list_ = nullptr;
};
