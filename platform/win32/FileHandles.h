// Owners of kernel file handles and find handles, and the launcher's rule on
// file dates, shared by the operations, the file reader and the checker.
#pragma once

#include <windows.h>

// Closes a kernel handle on every path out; Close() reports the outcome for
// callers that must check it.
class OwnedHandle {
public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { Close(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  bool Close() {
    if (!Valid()) return true;
    const BOOL closed = ::CloseHandle(handle_);
    handle_ = nullptr;
    return closed != FALSE;
  }

private:
  HANDLE handle_;
};

class FindHandle {
public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (Valid()) ::FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
  HANDLE handle_;
};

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
