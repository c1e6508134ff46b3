// One owner for every kind of handle the program holds (kernel handles,
// modules, GDI objects, device contexts, COM references): move-only, freed
// once on every path out of its scope, explicit to make and to test, and
// never turned into its handle unasked. What differs between kinds is a
// small Kind type:
//
//   struct Kind {
//     using Handle = ...;                 // what the system hands out
//     static Handle None();               // the value an owner holds when empty
//     static bool Valid(Handle handle);   // whether `handle` is to be freed
//     static void Free(Handle handle);    // frees a valid handle
//   };
//
// No Windows header here: the kinds live beside the code that uses them.
// Most are FreedBy<Handle, function>: null when empty, freed by one call.
#pragma once

#include <type_traits>
#include <utility>

template <class Kind>
class Owned {
public:
  using Handle = typename Kind::Handle;

  Owned() noexcept = default;
  // Takes over a handle the caller holds.
  explicit Owned(Handle handle) noexcept : handle_(handle) {}
  ~Owned() { reset(); }
  Owned(const Owned&) = delete;  // a copy would free twice
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return Kind::Valid(handle_); }
  // Hands the handle back to the caller, who frees it from now on.
  [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Kind::None()); }
  // Frees what is held and takes `handle` instead.
  void reset(Handle handle = Kind::None()) noexcept {
    const Handle old = std::exchange(handle_, handle);
    if (Kind::Valid(old)) Kind::Free(old);
  }
  // For a call that hands back a new handle through Handle*: what was held
  // is freed first.
  Handle* put() noexcept {
    reset();
    return &handle_;
  }
  // For kinds whose handle is an object's address (COM interfaces).
  Handle operator->() const noexcept
    requires std::is_class_v<std::remove_pointer_t<Handle>>
  {
    return handle_;
  }

private:
  Handle handle_ = Kind::None();
};

// The kind of a handle that is null when there is none and is freed by
// passing it to `free`.
template <class HandleType, auto free>
struct FreedBy {
  using Handle = HandleType;
  static Handle None() { return nullptr; }
  static bool Valid(Handle handle) { return handle != nullptr; }
  static void Free(Handle handle) { free(handle); }
};
