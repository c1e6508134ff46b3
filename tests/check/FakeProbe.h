// A fake of the checker's file probe: files and folders the test names,
// found the way Windows finds them, with the bytes the test gives.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "check/FileProbe.h"

// Paths as Windows compares them: a..z without case, "/" as "\", "\.\" as "\",
// "\\" inside a path as "\".
inline std::wstring Normal(std::wstring path) {
  for (auto& c : path) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 0x20);
    if (c == L'/') c = L'\\';
  }
  for (std::size_t at; (at = path.find(L"\\.\\")) != std::wstring::npos;) path.erase(at, 2);
  // Doubled separators as one, past a network path's leading pair.
  for (std::size_t at; (at = path.find(L"\\\\", 1)) != std::wstring::npos;) path.erase(at, 1);
  return path;
}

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

  // Drive types and folder permissions, for paths looked up as named.
  std::map<std::wstring, bool> fixedDisks;    // by drive, "C:"; not listed: not known
  std::map<std::wstring, bool> creatable;     // by folder (Normal); not listed: not known
  std::optional<bool> IsFixedDisk(const std::wstring& drive) override {
    const auto it = fixedDisks.find(Normal(drive));
    if (it == fixedDisks.end()) return std::nullopt;
    return it->second;
  }
  std::optional<bool> CanCreateFilesIn(const std::wstring& folder) override {
    const auto it = creatable.find(Normal(folder));
    if (it == creatable.end()) return std::nullopt;
    return it->second;
  }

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
  std::map<std::wstring, FoundKind> kinds_;
  std::map<std::wstring, std::string> bytes_;
};

