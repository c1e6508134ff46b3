#include "platform/win32/ShellFailure.h"

#include <shellapi.h>

std::intptr_t ShellFailureCode(std::intptr_t given, DWORD error) {
  if (given > 0 && given <= 32) return given;
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_NOT_ENOUGH_MEMORY: return static_cast<std::intptr_t>(error);  // the shell's codes are the same
    case ERROR_SHARING_VIOLATION: return SE_ERR_SHARE;  // 32 would read as "library not found"
    case ERROR_NO_ASSOCIATION: return SE_ERR_NOASSOC;
    case ERROR_DDE_FAIL: return SE_ERR_DDEFAIL;
    case ERROR_DLL_NOT_FOUND: return SE_ERR_DLLNOTFOUND;
    default: return SE_ERR_DDEBUSY;  // told as "the request failed"
  }
}
