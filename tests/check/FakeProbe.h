// A fake of the checker's file probe: files and folders the test names,
// found the way Windows finds them, with the bytes the test gives.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "check/FileProbe.h"
#include "platform/Paths.h"

// Paths as Windows compares them: letters without case, "/" as "\", "." and
// ".." resolved, a folder with or without its last separator.
inline std::wstring Normal(const std::wstring& path) { return paths::FileKey(path); }

class FakeProbe final : public IFileProbe {
public:
  explicit FakeProbe(const std::wstring& launcherFolder) { Folder(launcherFolder); }
  void File(const std::wstring& path, std::string bytes = {}, FoundKind kind = FoundKind::File) {
    kinds_[Normal(path)] = kind;
    bytes_[Normal(path)] = std::move(bytes);
  }
  void Folder(const std::wstring& path) { kinds_[Normal(path)] = FoundKind::Folder; }
  void Unreadable(const std::wstring& path) {
    kinds_[Normal(path)] = FoundKind::File;
    bytes_.erase(Normal(path));
  }

  // Drive types and folder permissions, for paths looked up as named; a
  // drive or folder not listed is not known.
  std::map<std::wstring, bool> fixedDisks;  // by drive, "C:"
  std::map<std::wstring, bool> creatable;   // by folder
  std::optional<bool> IsFixedDisk(const std::wstring& drive) override { return Listed(fixedDisks, drive); }
  std::optional<bool> CanCreateFilesIn(const std::wstring& folder) override { return Listed(creatable, folder); }

  FoundKind Find(const std::wstring& path) override {
    const auto it = kinds_.find(Normal(path));
    return it == kinds_.end() ? FoundKind::Nothing : it->second;
  }
  bool IsFolder(const std::wstring& path) override { return Find(path) == FoundKind::Folder; }
  std::wstring FullPath(const std::wstring& path) override { return path; }
  std::optional<std::string> ReadBytes(const std::wstring& path, std::size_t limit) override {
    const auto it = bytes_.find(Normal(path));
    if (it == bytes_.end()) return std::nullopt;
    return it->second.substr(0, limit);
  }

private:
  static std::optional<bool> Listed(const std::map<std::wstring, bool>& list, const std::wstring& path) {
    for (const auto& [listed, answer] : list)
      if (Normal(listed) == Normal(path)) return answer;
    return std::nullopt;
  }
  std::map<std::wstring, FoundKind> kinds_;
  std::map<std::wstring, std::string> bytes_;
};

