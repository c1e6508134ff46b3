// The Windows operations the launcher's logic relies on, each behind a small
// interface. The Win32 side implements them (platform/win32); the tests use a
// recording fake. Nothing here includes <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Profile (INI) file reading. Values come back with surrounding blanks
// removed, at most 2047 characters; names match without regard to case.
class IProfileReader {
public:
  virtual ~IProfileReader() = default;
  // One pair of double or single quotes around a whole value is dropped.
  virtual std::wstring ReadString(const std::wstring& path, const std::wstring& section,
                                  const std::wstring& key, const std::wstring& fallback) = 0;
  // True when ReadString dropped a pair of double quotes around the value,
  // so that a command can be read as its author wrote it. A reader that sees
  // only the values (the system's) cannot tell, and says false.
  virtual bool DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section, const std::wstring& key) {
    (void)path, (void)section, (void)key;
    return false;
  }
  // A handler opens the configuration file for the values it reads and
  // releases it before it returns (ProfileFile): meanwhile a reader may read
  // the file once for all of them. Opens of one file nest.
  virtual void BeginReading(const std::wstring& path) { (void)path; }
  virtual void EndReading(const std::wstring& path) { (void)path; }
};

// ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS: a name that is taken.
inline constexpr std::uint32_t kFileExists = 80;
inline constexpr std::uint32_t kAlreadyExists = 183;

// Drive types as GetDriveType reports them; only "fixed" matters to the logic.
enum class DriveType : unsigned { Unknown = 0, NoRoot = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

class IFileSystem {
public:
  virtual ~IFileSystem() = default;
  // True only for an entry that is not a folder and whose local last-write
  // time lies in 1980..2107; wildcards match the first entry found.
  virtual bool FileExists(const std::wstring& path) = 0;
  // The outcome is ignored by every caller.
  virtual void RemoveFile(const std::wstring& path) = 0;
  // `drive` is "C:" or "\\server\share"; an empty drive part names no drive
  // (NoRoot), not the current directory's.
  virtual DriveType DriveTypeOf(const std::wstring& drive) = 0;
  // Creates the file new and writes `bytes`. Whatever stands at `path`
  // already, file or folder, is never opened: that gives kFileExists.
  // Returns 0, or the system error code of the first step that failed
  // (create, write, close); a file it created but could not fill is removed.
  virtual std::uint32_t WriteNewFile(const std::wstring& path, const std::string& bytes) = 0;
  // Whether WriteNewFile created the file at `path` during this run (names
  // compared as Windows compares them).
  virtual bool WroteThisRun(const std::wstring& path) = 0;
  // The file's bytes when it holds at most `limit` of them; nothing when it
  // cannot be read, or is larger.
  virtual std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit) = 0;
  // The short (8.3) form of an existing path, or nothing when the volume
  // keeps none.
  virtual std::optional<std::wstring> ShortPath(const std::wstring& path) = 0;
};

class IEnvironment {
public:
  virtual ~IEnvironment() = default;
  // Nothing when the variable is not set; names ignore case.
  virtual std::optional<std::wstring> Get(const std::wstring& name) = 0;
};

inline constexpr std::intptr_t kShellCancelled = -1;

class IShell {
public:
  virtual ~IShell() = default;
  // ShellExecute "Open" with SW_SHOWNORMAL, owned by the application's window.
  // Returns the shell's result (above 32 means accepted), or kShellCancelled
  // when the user cancelled the request (which is no failure).
  virtual std::intptr_t Open(const std::wstring& file, const std::wstring& parameters,
                             const std::wstring& folder) = 0;
  // Runs a command line with its window hidden; returns WinExec's result.
  virtual std::uint32_t RunHidden(const std::wstring& commandLine) = 0;
};

// The answer of kernel32's IsWow64Process for the current process.
enum class Wow64Answer { FunctionAbsent, CallFailed, No, Yes };

class IWow64Query {
public:
  virtual ~IWow64Query() = default;
  virtual Wow64Answer QueryCurrentProcess() = 0;
};

class IMessages {
public:
  virtual ~IMessages() = default;
  // Modal, one "OK" button. Error: caption "Erreur", stop icon.
  virtual void ShowError(const std::wstring& text) = 0;
  // Modal, one "OK" button. Warning: caption "Avertissement", exclamation icon.
  virtual void ShowWarning(const std::wstring& text) = 0;
};

class IApplication {
public:
  virtual ~IApplication() = default;
  // Posts a quit message; the loop stops when it takes it.
  virtual void Terminate() = 0;
  virtual void Minimize() = 0;
  // Asks the main window to close (its close handler runs, then the program ends).
  virtual void CloseMainWindow() = 0;
};

class IWaitCursor {
public:
  virtual ~IWaitCursor() = default;
  // True: the hourglass for the whole application; false: the default cursor.
  virtual void SetWait(bool wait) = 0;
};

class IProcessInfo {
public:
  virtual ~IProcessInfo() = default;
  // Full path of the launcher's own executable, as the system reports it.
  virtual std::wstring ModulePath() = 0;
};

// Conversion to the console (OEM) code page, which cmd uses to read scripts.
class ITextCodec {
public:
  virtual ~ITextCodec() = default;
  // Nothing when a character has no exact form in that code page.
  virtual std::optional<std::string> ToOem(const std::wstring& text) = 0;
};

// Everything the logic may ask of the system, handed around as one bundle.
struct Services {
  IProfileReader& profile;
  IFileSystem& files;
  IEnvironment& environment;
  IShell& shell;
  IWow64Query& wow64;
  IMessages& messages;
  IApplication& application;
  IWaitCursor& waitCursor;
  IProcessInfo& process;
  ITextCodec& codec;
};
