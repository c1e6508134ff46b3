// The few thread calls of the C++ runtime linked into launcher.exe (the
// exception allocator's and the unwinder's locks, run-once, the keys of
// thread-local data), answered with Windows' own primitives. The posix
// thread library would otherwise come along for them, 30 KB of a program
// whose code runs on one thread. Linked into launcher.exe alone: the tests
// keep the library.
#include <windows.h>

#include <cerrno>
#include <cstdint>

#if defined(__MINGW32__)

namespace {

// The runtime's static initialiser for a lock: winpthread's
// PTHREAD_MUTEX_INITIALIZER, (pthread_mutex_t)-1.
constexpr std::intptr_t kStaticLock = -1;

CRITICAL_SECTION* NewLock() {
  auto* lock = static_cast<CRITICAL_SECTION*>(HeapAlloc(GetProcessHeap(), 0, sizeof(CRITICAL_SECTION)));
  if (lock) InitializeCriticalSection(lock);
  return lock;
}

void FreeLock(CRITICAL_SECTION* lock) {
  DeleteCriticalSection(lock);
  HeapFree(GetProcessHeap(), 0, lock);
}

// A lock made at its first use when it was initialised statically; two
// threads racing for it keep the first one made.
CRITICAL_SECTION* LockOf(std::intptr_t* m) {
  auto* slot = reinterpret_cast<void* volatile*>(m);
  void* current = *slot;
  if (current != reinterpret_cast<void*>(kStaticLock)) return static_cast<CRITICAL_SECTION*>(current);
  CRITICAL_SECTION* made = NewLock();
  if (!made) return nullptr;
  void* before = InterlockedCompareExchangePointer(slot, made, reinterpret_cast<void*>(kStaticLock));
  if (before == reinterpret_cast<void*>(kStaticLock)) return made;
  FreeLock(made);
  return static_cast<CRITICAL_SECTION*>(before);
}

}  // namespace

extern "C" {

int pthread_mutex_init(std::intptr_t* m, const unsigned*) {
  CRITICAL_SECTION* lock = NewLock();
  if (!lock) return ENOMEM;
  *m = reinterpret_cast<std::intptr_t>(lock);
  return 0;
}

int pthread_mutex_destroy(std::intptr_t* m) {
  if (*m != kStaticLock && *m != 0) FreeLock(reinterpret_cast<CRITICAL_SECTION*>(*m));
  *m = kStaticLock;
  return 0;
}

int pthread_mutex_lock(std::intptr_t* m) {
  CRITICAL_SECTION* lock = LockOf(m);
  if (!lock) return ENOMEM;
  EnterCriticalSection(lock);
  return 0;
}

int pthread_mutex_unlock(std::intptr_t* m) {
  if (*m == kStaticLock || *m == 0) return EPERM;
  LeaveCriticalSection(reinterpret_cast<CRITICAL_SECTION*>(*m));
  return 0;
}

// 0: not run yet, 1: running, 2: done.
int pthread_once(long* once, void (*function)()) {
  if (*once == 2) return 0;
  if (InterlockedCompareExchange(once, 1, 0) == 0) {
    function();
    InterlockedExchange(once, 2);
    return 0;
  }
  while (*once != 2) Sleep(0);
  return 0;
}

// Per-thread values are not destroyed when a thread ends: the threads
// Windows starts in the process (common controls, COM) run none of the
// launcher's C++ code, and the main thread's end is the process's.
int pthread_key_create(unsigned* key, void (*)(void*)) {
  const DWORD index = TlsAlloc();
  if (index == TLS_OUT_OF_INDEXES) return EAGAIN;
  *key = index;
  return 0;
}

// TlsGetValue clears the last error: the caller's is kept, as a failed
// system call may be read after the runtime looked up its data.
void* pthread_getspecific(unsigned key) {
  const DWORD error = GetLastError();
  void* value = TlsGetValue(key);
  SetLastError(error);
  return value;
}

int pthread_setspecific(unsigned key, const void* value) {
  return TlsSetValue(key, const_cast<void*>(value)) ? 0 : EINVAL;
}

}  // extern "C"

#endif
