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

#endif
