// The Windows operations the launcher's logic relies on, each behind a small
// interface. The Win32 side implements them (platform/win32); the tests use a
// recording fake. Nothing here includes <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/OwnWords.h"
#include "platform/RunLanguage.h"
#include "platform/Text.h"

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
  // Whether the file names a language variant of a text key (Titre.en=):
  // only then is a key worth asking under its variants' names. A reader
  // that sees only the values (the system's) cannot tell, and says true.
  virtual bool NamesVariants(const std::wstring& path) {
    (void)path;
    return true;
  }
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
  // Appends `text` to the file in UTF-8, creating the file when it is not
  // there and never truncating it; an empty file gets a byte-order mark
  // first. Returns 0, or the system error code of the step that failed.
  virtual std::uint32_t AppendText(const std::wstring& path, std::wstring_view text) = 0;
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

// CreateProcess's answer for a program whose manifest asks to be run as an
// administrator: it must be started through the shell's "runas".
inline constexpr std::uint32_t kElevationRequired = 740;

// A program the launcher started and holds until it ends. Letting go of it
// (destroying it) leaves the program running.
class IStartedProcess {
public:
  virtual ~IStartedProcess() = default;
  virtual std::uint32_t Id() const = 0;
  // Waits until the program has ended, the message loop running meanwhile
  // (the window repaints and answers); its exit code, or nothing when the
  // wait or the code failed.
  virtual std::optional<std::uint32_t> WaitForExit() = 0;
};

struct ProgramStart {
  std::uint32_t error = 0;  // 0: started; else CreateProcess's system error code
  std::unique_ptr<IStartedProcess> process;
};

struct ShellStart {
  // As IShell::Open's result: above 32 accepted, kShellCancelled when the
  // person cancelled (the consent prompt of "runas", for one).
  std::intptr_t result = 0;
  // Nothing when the shell handed the file to a program already running:
  // there is no process to wait for.
  std::unique_ptr<IStartedProcess> process;
};

class IProcesses {
public:
  virtual ~IProcesses() = default;
  // CreateProcess of `program` (a path, used as it is: no search) with
  // `commandLine`, in `folder`, its process held.
  virtual ProgramStart StartProgram(const std::wstring& program, const std::wstring& commandLine,
                                    const std::wstring& folder) = 0;
  // ShellExecuteEx with SEE_MASK_NOCLOSEPROCESS: verb "open", or "runas"
  // (Windows asks for an administrator's consent), working folder `folder`.
  virtual ShellStart StartThroughShell(const wchar_t* verb, const std::wstring& file,
                                       const std::wstring& parameters, const std::wstring& folder) = 0;
};

// The machine's local date and time, and a steady count for durations.
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class IClock {
public:
  virtual ~IClock() = default;
  virtual LocalTime Now() = 0;
  // Milliseconds from some fixed moment; only differences mean anything.
  virtual std::uint64_t Milliseconds() = 0;
};

// Where an unattended run tells what happened, one event per call: the
// run's log file, or nowhere.
class IEventLog {
public:
  virtual ~IEventLog() = default;
  // The event is `pattern` filled with `parts` (text::Fill): nothing is
  // made when there is no log.
  virtual void Write(std::string_view pattern, std::initializer_list<text::TextPart> parts) = 0;
  // An event could not be written.
  virtual bool Failed() const = 0;
};

class NoEventLog final : public IEventLog {
public:
  void Write(std::string_view, std::initializer_list<text::TextPart>) override {}
  bool Failed() const override { return false; }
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
  // A failure caught at a handler, as the window layer shows one: the
  // application title as caption, stop icon, one "OK" button.
  virtual void ShowFailure(const std::wstring& text) = 0;
  // Modal, buttons "Oui" and "Non"; true for "Oui".
  virtual bool Ask(const std::wstring& text) = 0;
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
  // The process's current folder, ending in a backslash: where the hand-off
  // script runs its target.
  virtual std::wstring CurrentFolder() = 0;
};

// Conversion to the console (OEM) code page, which cmd uses to read scripts.
class ITextCodec {
public:
  virtual ~ITextCodec() = default;
  // Nothing when a character has no exact form in that code page.
  virtual std::optional<std::string> ToOem(const std::wstring& text) = 0;
};

// The Windows user interface language, asked once at start-up.
class IUserLanguage {
public:
  virtual ~IUserLanguage() = default;
  // Its locale name, "de-CH"; empty when the system does not say.
  virtual std::wstring LocaleName() = 0;
};

// The colours Windows gives windows, their text and selections: what a
// high-contrast theme sets (GetSysColor).
struct SystemColors {
  Color window;         // COLOR_WINDOW
  Color windowText;     // COLOR_WINDOWTEXT
  Color highlight;      // COLOR_HIGHLIGHT
  Color highlightText;  // COLOR_HIGHLIGHTTEXT
  Color grayText;       // COLOR_GRAYTEXT
  friend bool operator==(const SystemColors&, const SystemColors&) = default;
};

// Windows' display settings that decide the menu's colours; asked at
// start-up and again whenever Windows says its settings or theme changed.
class IDisplaySettings {
public:
  virtual ~IDisplaySettings() = default;
  // SPI_GETHIGHCONTRAST says HCF_HIGHCONTRASTON.
  virtual bool HighContrast() = 0;
  virtual SystemColors Colors() = 0;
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
  IProcesses& processes;
  IClock& clock;
  IEventLog& log;
  IDisplaySettings& display;
  // The launcher's own words in the run's language.
  const OwnWords& words = OwnWords::French();
  // The run's language as chosen at start-up (the menu's keys are read in
  // it; its tag tells the reading order of the texts).
  const RunLanguage& language = RunLanguage::None();
};
