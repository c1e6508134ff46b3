// What the checker asks of the file system, so that its logic runs the same
// on Windows and on a Linux build machine, and against a fake in the tests.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

enum class FoundKind {
  Nothing,
  File,
  Folder,
  // A file whose local last-write time lies outside 1980..2107: the
  // launcher's file test does not see it.
  FileOutsideDates,
};

class IFileProbe {
public:
  virtual ~IFileProbe() = default;
  // What stands at `path` by Windows' rules: names match without regard to
  // case, "\" and "/" both separate names, "." and ".." are understood, and
  // a wildcard in the last name matches the first entry found.
  virtual FoundKind Find(const std::wstring& path) = 0;
  // For the checker's own argument (a menu folder or a configuration file).
  virtual bool IsFolder(const std::wstring& path) = 0;
  // The argument as a full path: the launcher's folder always is one, and
  // the 255-character cuts count all of it.
  virtual std::wstring FullPath(const std::wstring& path) = 0;
  // The first `limit` bytes of the file, or nothing when it cannot be read.
  virtual std::optional<std::string> ReadBytes(const std::wstring& path, std::size_t limit) = 0;
  // Where the hand-off script goes, for paths the checker looks up as the
  // launcher names them (on Windows): whether drive `drive` ("C:",
  // "\\server\share") is a local hard disk here, and whether the user
  // running the check may create files in `folder`. Nothing when the
  // system cannot tell (a Linux build machine).
  virtual std::optional<bool> IsFixedDisk(const std::wstring& drive) {
    (void)drive;
    return std::nullopt;
  }
  virtual std::optional<bool> CanCreateFilesIn(const std::wstring& folder) {
    (void)folder;
    return std::nullopt;
  }
};
