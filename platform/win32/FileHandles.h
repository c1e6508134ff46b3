// Owners of kernel handles (files, processes, threads) and find handles, and
// the launcher's rule on file dates, shared by the operations, the file
// reader and the checker.
#pragma once

#include <windows.h>

#include "platform/Owned.h"

// A kernel handle: null or INVALID_HANDLE_VALUE when there is none (process
// calls answer the one, file calls the other). A caller that must know
// whether closing worked closes release()'s handle itself.
struct KernelHandleKind {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static bool Valid(Handle handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
  static void Free(Handle handle) { ::CloseHandle(handle); }
};
using OwnedHandle = Owned<KernelHandleKind>;

// A search of FindFirstFileW.
struct FindHandleKind {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Handle handle) { return handle != INVALID_HANDLE_VALUE; }
  static void Free(Handle handle) { ::FindClose(handle); }
};
using FindHandle = Owned<FindHandleKind>;

// The DOS date holds years 1980..2107 only; a time outside makes the file
// count as absent for the launcher.
inline bool InDosDateRange(const FILETIME& utc) {
  FILETIME local{};
  if (!::FileTimeToLocalFileTime(&utc, &local)) return false;
  WORD date = 0, time = 0;
  if (!::FileTimeToDosDateTime(&local, &date, &time)) return false;
  // Some systems (Wine) wrap the seven-bit year instead of failing: check it too.
  SYSTEMTIME parts{};
  if (!::FileTimeToSystemTime(&local, &parts)) return false;
  return parts.wYear >= 1980 && parts.wYear <= 2107;
}
