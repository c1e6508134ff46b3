// The Win32 implementation of the operations the logic relies on (profile
// reading, files, environment, shell, WOW64, module path, OEM text, programs
// started and waited for, the clock).
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <vector>

#include "platform/Services.h"
#include "platform/win32/LoadedLibrary.h"

class Win32Operations final : public IProfileReader,
                              public IFileSystem,
                              public IEnvironment,
                              public IShell,
                              public IWow64Query,
                              public IProcessInfo,
                              public ITextCodec,
                              public IProcesses,
                              public IClock {
public:
  // The window that owns shell requests (the application's window).
  void SetOwnerWindow(HWND owner) { owner_ = owner; }
  // Nobody at the screen: the shell shows no message of its own either.
  void SetQuiet(bool quiet) { quiet_ = quiet; }

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override;

  bool FileExists(const std::wstring& path) override;
  void RemoveFile(const std::wstring& path) override;
  DriveType DriveTypeOf(const std::wstring& drive) override;
  std::uint32_t WriteNewFile(const std::wstring& path, const std::string& bytes) override;
  bool WroteThisRun(const std::wstring& path) override;
  std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit) override;
  std::optional<std::wstring> ShortPath(const std::wstring& path) override;
  std::uint32_t AppendText(const std::wstring& path, std::wstring_view text) override;

  std::optional<std::wstring> Get(const std::wstring& name) override;

  std::intptr_t Open(const std::wstring& file, const std::wstring& parameters, const std::wstring& folder) override;
  std::uint32_t RunHidden(const std::wstring& commandLine) override;

  Wow64Answer QueryCurrentProcess() override;

  std::wstring ModulePath() override;
  std::wstring CurrentFolder() override;

  ProgramStart StartProgram(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& folder) override;
  ShellStart StartThroughShell(const wchar_t* verb, const std::wstring& file, const std::wstring& parameters,
                               const std::wstring& folder) override;

  LocalTime Now() override;
  std::uint64_t Milliseconds() override;

  std::optional<std::string> ToOem(const std::wstring& text) override;

private:
  // shell32 and the libraries it brings are loaded at the first shell
  // request, not before the first frame; kept loaded for the rest of the run.
  bool LoadShell();

  HWND owner_ = nullptr;
  std::optional<LoadedLibrary> shell32_;  // before the functions found in it
  bool quiet_ = false;
  decltype(&::ShellExecuteW) shellExecute_ = nullptr;
  decltype(&::ShellExecuteExW) shellExecuteEx_ = nullptr;
  // The files WriteNewFile created during the run (paths::FileKey).
  std::vector<std::wstring> created_;
};
