// Owner of one COM reference: released once, on every path out of the scope.
// Move-only, like the GDI owners of Gdi.h: a copy would release twice.
#pragma once

#include <utility>

template <class Interface>
class ComPtr {
public:
  ComPtr() = default;
  // Takes over a reference the caller holds (a new object's, or one returned).
  explicit ComPtr(Interface* owned) : pointer_(owned) {}
  ~ComPtr() { Reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }

  Interface* Get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For a call that hands back a new reference through Interface**.
  Interface** Put() {
    Reset();
    return &pointer_;
  }
  void Reset() {
    if (pointer_) std::exchange(pointer_, nullptr)->Release();
  }

private:
  Interface* pointer_ = nullptr;
};
