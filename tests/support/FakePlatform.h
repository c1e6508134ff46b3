// A recording fake of every operation the logic asks of the system. Tests
// fill in files, profile values and variables, then read back what was
// asked: messages shown, files written, commands run, shell requests.
#pragma once

#include <map>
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
                           public ITextCodec {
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
  // Files deleted and written and commands run or opened, in the order they
  // were asked for: "delete PATH", "write PATH", "run COMMAND", "open FILE".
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
                    .codec = *this};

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
  void Terminate() override { ++terminates; }
  void Minimize() override { ++minimizes; }
  void CloseMainWindow() override { ++closes; }
  void SetWait(bool wait) override {
    waitCursor = wait;
    ++waitCursorChanges;
  }
  std::wstring ModulePath() override { return modulePath; }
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
