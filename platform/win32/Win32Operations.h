// The Win32 implementation of the operations the logic relies on (profile
// reading, files, environment, shell, WOW64, module path, OEM text).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "platform/Services.h"
#include "platform/win32/ModuleHandle.h"

class Win32Operations final : public IProfileReader,
                              public IFileSystem,
                              public IEnvironment,
                              public IShell,
                              public IWow64Query,
                              public IProcessInfo,
                              public ITextCodec {
public:
  // The window that owns shell requests (the application's window).
  void SetOwnerWindow(HWND owner) { owner_ = owner; }

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override;

  bool FileExists(const std::wstring& path) override;
  void RemoveFile(const std::wstring& path) override;
  DriveType DriveTypeOf(const std::wstring& drive) override;
  std::uint32_t WriteNewFile(const std::wstring& path, const std::string& bytes) override;
  bool WroteThisRun(const std::wstring& path) override;
  std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit) override;
  std::optional<std::wstring> ShortPath(const std::wstring& path) override;

  std::optional<std::wstring> Get(const std::wstring& name) override;

  std::intptr_t Open(const std::wstring& file, const std::wstring& parameters, const std::wstring& folder) override;
  std::uint32_t RunHidden(const std::wstring& commandLine) override;

  Wow64Answer QueryCurrentProcess() override;

  std::wstring ModulePath() override;

  std::optional<std::string> ToOem(const std::wstring& text) override;

private:
  HWND owner_ = nullptr;
  OwnedModule shell32_;  // before the function found in it
  decltype(&::ShellExecuteW) shellExecute_ = nullptr;
  // The files WriteNewFile created during the run (paths::FileKey).
  std::vector<std::wstring> created_;
};
