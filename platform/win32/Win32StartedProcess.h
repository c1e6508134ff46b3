// A program the launcher started and holds: its process handle, and the wait
// for its end with the message loop running.
#pragma once

#include <windows.h>

#include "platform/Services.h"
#include "platform/win32/FileHandles.h"

class Win32StartedProcess final : public IStartedProcess {
public:
  // Takes ownership of `process`.
  Win32StartedProcess(HANDLE process, DWORD id) : handle_(process), id_(id) {}

  std::uint32_t Id() const override { return id_; }
  std::optional<std::uint32_t> WaitForExit() override;

private:
  OwnedHandle handle_;
  DWORD id_;
};
