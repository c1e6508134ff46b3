// Pieces of libstdc++ replaced to keep launcher.exe small. This file is
// linked into launcher.exe alone: the tests keep the library's own.
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

#if defined(__GLIBCXX__)

// The default terminate handler names the pending exception on stderr,
// which a GUI program does not have, and brings in a C++ name demangler
// (60 KB) to do it.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

// The containers' own checks (a string grown past its largest size, a bad
// index) raise std::length_error and its kin, whose texts live in the
// library's second, reference-counted string class (60 KB more). The window
// layer shows every std::exception alike, so one light class does the job.
// All the raisers of the library's functexcept.o are here, so that it is
// never linked beside them.
namespace {
class RuntimeFault final : public std::exception {
public:
  const char* what() const noexcept override { return "runtime fault"; }
};
}  // namespace

namespace std {
void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char*) { throw RuntimeFault(); }
void __throw_domain_error(const char*) { throw RuntimeFault(); }
void __throw_invalid_argument(const char*) { throw RuntimeFault(); }
void __throw_length_error(const char*) { throw RuntimeFault(); }
void __throw_out_of_range(const char*) { throw RuntimeFault(); }
void __throw_out_of_range_fmt(const char*, ...) { throw RuntimeFault(); }
void __throw_runtime_error(const char*) { throw RuntimeFault(); }
void __throw_range_error(const char*) { throw RuntimeFault(); }
void __throw_overflow_error(const char*) { throw RuntimeFault(); }
void __throw_underflow_error(const char*) { throw RuntimeFault(); }
}  // namespace std

// The library's exception allocator keeps an emergency pool (and its lock
// and their error classes, 2.4 KB) for throwing when memory runs out; the
// launcher throws only its few failures, and without memory it cannot show
// them anyway. The header before each thrown object is the C++ ABI's
// __cxa_refcounted_exception (a reference count, then __cxa_exception with
// its 16-byte aligned _Unwind_Exception): 96 bytes on i686, 80 for a
// dependent exception, which has no reference count in front. The library
// zeroes the header; calloc zeroes it too.
#if defined(__i386__) && defined(_WIN32)
namespace {
constexpr std::size_t kExceptionHeader = 96;
constexpr std::size_t kDependentException = 80;
}  // namespace

extern "C" {
void* __cxa_allocate_exception(std::size_t thrownSize) noexcept {
  void* block = std::calloc(1, thrownSize + kExceptionHeader);
  if (!block) std::terminate();
  return static_cast<char*>(block) + kExceptionHeader;
}
void __cxa_free_exception(void* thrown) noexcept { std::free(static_cast<char*>(thrown) - kExceptionHeader); }
void* __cxa_allocate_dependent_exception() noexcept {
  void* block = std::calloc(1, kDependentException);
  if (!block) std::terminate();
  return block;
}
void __cxa_free_dependent_exception(void* dependent) noexcept { std::free(dependent); }
}
#endif

#endif
