#include "os/UOSInfo.h"

#include "platform/Failure.h"

bool TOSInfo::IsWow64(IWow64Query& query) {
  switch (query.QueryCurrentProcess()) {
    case Wow64Answer::FunctionAbsent: return false;  // Windows without WOW64
    case Wow64Answer::CallFailed: throw Failure(L"Bad process handle");
    case Wow64Answer::No: return false;
    case Wow64Answer::Yes: return true;
  }
  return false;
}
