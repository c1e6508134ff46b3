// A recording fake of every operation the logic asks of the system. Tests
// fill in files, profile values and variables, then read back what was
// asked: messages shown, files written, commands run, shell requests.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/Text.h"

class FakePlatform final : public IProfileReader,
                           public IFileSystem,
                           public IEnvironment,
                           public IShell,
                           public IWow64Query,
                           public IMessages,
                           public IApplication,
                           public IWaitCursor,
                           public IProcessInfo,
                           public ITextCodec,
                           public IProcesses,
                           public IClock,
                           public IEventLog,
                           public IDisplaySettings {
public:
  // --- what the test sets up
  // Profile values by "path|SECTION|KEY" (section and key upper-cased a..z).
  void SetProfile(const std::wstring& path, const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    profile_[ProfileKey(path, section, key)] = value;
  }
  std::set<std::wstring> existingFiles;
  std::map<std::wstring, DriveType> driveTypes;  // by drive part; missing → Fixed
  std::map<std::wstring, std::wstring> variables;  // upper-cased names
  std::map<std::wstring, std::wstring> shortPaths;
  std::uint32_t writeError = 0;
  // Files on the disk by path, with their bytes: WriteNewFile refuses their
  // names (kFileExists), ReadSmallFile reads them, RemoveFile removes them
  // unless they are in `undeletable` (another user's file in a shared folder).
  std::map<std::wstring, std::string> disk;
  std::set<std::wstring> undeletable;
  // A write into one of these folders (the path up to its last backslash,
  // included) fails with the code given.
  std::map<std::wstring, std::uint32_t> folderErrors;
  std::intptr_t shellResult = 42;
  std::uint32_t hiddenRunResult = 33;  // WinExec's answer: below 32 a refusal
  Wow64Answer wow64 = Wow64Answer::No;
  std::wstring modulePath = L"D:\\menu\\launcher.exe";
  std::wstring currentFolder = L"C:\\Users\\admin\\";
  // How each program started directly or through the shell behaves, by the
  // path it is started with; a program not listed starts, runs for a second
  // and returns 0.
  struct Program {
    std::uint32_t startError = 0;  // CreateProcess's error (740: elevation required)
    std::uint32_t exitCode = 0;
    bool waitFails = false;
    std::uint64_t runsForMs = 1000;
  };
  std::map<std::wstring, Program> programs;
  // StartThroughShell's result, by verb ("open", "runas"); 42 when not listed.
  std::map<std::wstring, std::intptr_t> shellStartResults;
  // The shell hands the file to a program already running: no process.
  bool shellGivesNoProcess = false;
  // Runs while a program is waited for, with its path: what a person does
  // meanwhile (the message loop runs then).
  std::function<void(const std::wstring&)> whileWaiting;
  // Answers to Ask, in order; "Non" once they run out.
  std::deque<bool> answers;
  std::uint32_t appendError = 0;
  bool logFailed = false;  // what the run's log says of itself
  LocalTime now{2024, 5, 3, 14, 2, 11};
  std::uint64_t milliseconds = 5000;

  // --- what the logic did
  struct Message {
    bool error;
    std::wstring text;
  };
  std::vector<Message> messages;
  struct Written {
    std::wstring path;
    std::string bytes;
  };
  std::vector<Written> written;
  std::vector<std::wstring> deleted;
  std::vector<std::wstring> hiddenRuns;
  struct ShellRequest {
    std::wstring file, parameters, folder;
  };
  std::vector<ShellRequest> shellRequests;
  std::vector<std::wstring> fileChecks;
  struct ProgramStartRequest {
    std::wstring program, commandLine, folder;
  };
  std::vector<ProgramStartRequest> programStarts;
  struct ShellStartRequest {
    std::wstring verb, file, parameters, folder;
  };
  std::vector<ShellStartRequest> shellStarts;
  std::vector<std::wstring> failures;   // ShowFailure
  std::vector<std::wstring> questions;  // Ask
  std::vector<std::wstring> logLines;   // IEventLog
  // IDisplaySettings: Windows' high contrast, and the system colours.
  bool highContrast = false;
  SystemColors systemColors{{255, 255, 255}, {0, 0, 0}, {0, 120, 215}, {255, 255, 255}, {109, 109, 109}};
  std::map<std::wstring, std::wstring> appended;  // AppendText, by path: a new file begins with U+FEFF, the mark
  // Files deleted and written and commands run or opened, in the order they
  // were asked for: "delete PATH", "write PATH", "run COMMAND", "open FILE",
  // "start PROGRAM" (directly), "shell VERB FILE", "wait FILE", "ended FILE
  // CODE".
  std::vector<std::wstring> journal;
  int profileReads = 0;
  int wow64Queries = 0;
  int terminates = 0;
  int minimizes = 0;
  int closes = 0;
  bool waitCursor = false;
  int waitCursorChanges = 0;

  Services services{.profile = *this,
                    .files = *this,
                    .environment = *this,
                    .shell = *this,
                    .wow64 = *this,
                    .messages = *this,
                    .application = *this,
                    .waitCursor = *this,
                    .process = *this,
                    .codec = *this,
                    .processes = *this,
                    .clock = *this,
                    .log = *this,
                    .display = *this};

  // --- the interfaces
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override {
    ++profileReads;
    const auto it = profile_.find(ProfileKey(path, section, key));
    return it == profile_.end() ? fallback : AsRead(it->second);
  }
  bool DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section, const std::wstring& key) override {
    const auto it = profile_.find(ProfileKey(path, section, key));
    if (it == profile_.end()) return false;
    const std::wstring written = text::Trim(it->second);
    return written.size() >= 2 && written.front() == L'"' && written.back() == L'"';
  }
  bool FileExists(const std::wstring& path) override {
    fileChecks.push_back(path);
    return existingFiles.count(path) != 0;
  }
  void RemoveFile(const std::wstring& path) override {
    journal.push_back(L"delete " + path);
    deleted.push_back(path);
    if (!undeletable.count(path)) disk.erase(path);
  }
  DriveType DriveTypeOf(const std::wstring& drive) override {
    const auto it = driveTypes.find(drive);
    return it == driveTypes.end() ? DriveType::Fixed : it->second;
  }
  std::uint32_t WriteNewFile(const std::wstring& path, const std::string& bytes) override {
    journal.push_back(L"write " + path);
    if (disk.count(path)) return kFileExists;
    if (writeError) return writeError;
    const auto folder = folderErrors.find(path.substr(0, path.rfind(L'\\') + 1));
    if (folder != folderErrors.end()) return folder->second;
    written.push_back({path, bytes});
    disk[path] = bytes;
    created_.insert(path);
    return 0;
  }
  bool WroteThisRun(const std::wstring& path) override { return created_.count(path) != 0; }
  std::optional<std::string> ReadSmallFile(const std::wstring& path, std::size_t limit) override {
    const auto it = disk.find(path);
    if (it == disk.end() || it->second.size() > limit) return std::nullopt;
    return it->second;
  }
  std::optional<std::wstring> ShortPath(const std::wstring& path) override {
    const auto it = shortPaths.find(path);
    if (it == shortPaths.end()) return std::nullopt;
    return it->second;
  }
  std::uint32_t AppendText(const std::wstring& path, std::wstring_view text) override {
    if (appendError) return appendError;
    std::wstring& file = appended[path];
    if (file.empty()) file += L'\xFEFF';
    file += text;
    return 0;
  }
  std::optional<std::wstring> Get(const std::wstring& name) override {
    const auto it = variables.find(text::UpperAZ(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }
  std::intptr_t Open(const std::wstring& file, const std::wstring& parameters, const std::wstring& folder) override {
    journal.push_back(L"open " + file);
    shellRequests.push_back({file, parameters, folder});
    return shellResult;
  }
  std::uint32_t RunHidden(const std::wstring& commandLine) override {
    journal.push_back(L"run " + commandLine);
    hiddenRuns.push_back(commandLine);
    return hiddenRunResult;
  }
  Wow64Answer QueryCurrentProcess() override {
    ++wow64Queries;
    return wow64;
  }
  void ShowError(const std::wstring& text) override { messages.push_back({true, text}); }
  void ShowWarning(const std::wstring& text) override { messages.push_back({false, text}); }
  void ShowFailure(const std::wstring& text) override { failures.push_back(text); }
  bool Ask(const std::wstring& text) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void Terminate() override { ++terminates; }
  void Minimize() override { ++minimizes; }
  void CloseMainWindow() override { ++closes; }
  void SetWait(bool wait) override {
    waitCursor = wait;
    ++waitCursorChanges;
  }
  std::wstring ModulePath() override { return modulePath; }
  std::wstring CurrentFolder() override { return currentFolder; }
  ProgramStart StartProgram(const std::wstring& program, const std::wstring& commandLine,
                            const std::wstring& folder) override {
    journal.push_back(L"start " + program);
    programStarts.push_back({program, commandLine, folder});
    const Program behaviour = BehaviourOf(program);
    if (behaviour.startError) return {behaviour.startError, nullptr};
    return {0, std::make_unique<Process>(*this, program, behaviour)};
  }
  ShellStart StartThroughShell(const wchar_t* verb, const std::wstring& file, const std::wstring& parameters,
                               const std::wstring& folder) override {
    journal.push_back(L"shell " + std::wstring(verb) + L" " + file);
    shellStarts.push_back({verb, file, parameters, folder});
    const auto it = shellStartResults.find(verb);
    const std::intptr_t result = it == shellStartResults.end() ? 42 : it->second;
    if (result <= 32 || shellGivesNoProcess) return {result, nullptr};
    return {result, std::make_unique<Process>(*this, file, BehaviourOf(file))};
  }
  LocalTime Now() override { return now; }
  std::uint64_t Milliseconds() override { return milliseconds; }
  void Write(std::string_view pattern, std::initializer_list<text::TextPart> parts) override {
    logLines.push_back(text::Fill(pattern, parts));
  }
  bool Failed() const override { return logFailed; }
  bool HighContrast() override { return highContrast; }
  SystemColors Colors() override { return systemColors; }
  // Code page 437 for the characters the tests use; anything else has no form.
  std::optional<std::string> ToOem(const std::wstring& text) override {
    std::string out;
    for (wchar_t c : text) {
      if (c < 0x80) out += static_cast<char>(c);
      else if (c == L'\u00e9') out += '\x82';
      else if (c == L'\u00e8') out += '\x8a';
      else if (c == L'\u00e0') out += '\x85';
      else return std::nullopt;
    }
    return out;
  }

private:
  Program BehaviourOf(const std::wstring& path) const {
    const auto it = programs.find(path);
    return it == programs.end() ? Program{} : it->second;
  }
  class Process final : public IStartedProcess {
  public:
    Process(FakePlatform& platform, std::wstring path, Program behaviour)
        : platform_(platform), path_(std::move(path)), behaviour_(behaviour), id_(platform.nextProcessId_++) {}
    std::uint32_t Id() const override { return id_; }
    std::optional<std::uint32_t> WaitForExit() override {
      platform_.journal.push_back(L"wait " + path_);
      if (platform_.whileWaiting) platform_.whileWaiting(path_);
      platform_.milliseconds += behaviour_.runsForMs;
      if (behaviour_.waitFails) return std::nullopt;
      platform_.journal.push_back(L"ended " + path_ + L" " + text::Decimal(behaviour_.exitCode));
      return behaviour_.exitCode;
    }

  private:
    FakePlatform& platform_;
    std::wstring path_;
    Program behaviour_;
    std::uint32_t id_;
  };
  std::uint32_t nextProcessId_ = 1000;

  // A value as the profile reader gives it: trimmed, one pair of matching
  // double or single quotes around it dropped, at most 2047 characters.
  static std::wstring AsRead(const std::wstring& written) {
    std::wstring value = text::Trim(written);
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return text::Cut(value, 2047);
  }
  static std::wstring ProfileKey(const std::wstring& path, const std::wstring& section, const std::wstring& key) {
    return path + L"|" + text::UpperAZ(section) + L"|" + text::UpperAZ(key);
  }
  std::map<std::wstring, std::wstring> profile_;
  std::set<std::wstring> created_;  // by WriteNewFile, this run
};
