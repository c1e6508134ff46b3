// A short list kept in place, for what one input asks: no allocation, and
// none of a vector's code in launcher.exe. Past its capacity it keeps the
// first items (the capacities hold more than one input can ask).
#pragma once

#include <array>
#include <cstddef>

template <class T, std::size_t Capacity>
class FewItems {
public:
  void push_back(const T& item) {
    if (size_ < Capacity) items_[size_++] = item;
  }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& back() const { return items_[size_ - 1]; }
  void clear() { size_ = 0; }

private:
  std::array<T, Capacity> items_{};
  std::size_t size_ = 0;
};
