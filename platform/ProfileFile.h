// An open configuration file: a path plus the profile reader, opened for the
// scope of a handler's reading and released when it ends (the reader may
// hold the file's bytes meanwhile; it holds no system resource).
#pragma once

#include <cstdint>
#include <string>

#include "platform/IntegerReader.h"
#include "platform/Services.h"

class ProfileFile {
public:
  ProfileFile(IProfileReader& reader, std::wstring path);
  ~ProfileFile();
  ProfileFile(const ProfileFile&) = delete;
  ProfileFile& operator=(const ProfileFile&) = delete;

  std::wstring ReadString(const std::wstring& section, const std::wstring& key, const std::wstring& fallback) const {
    return reader_.ReadString(path_, section, key, fallback);
  }

  // A missing key or a value that is not an integer gives `fallback`.
  std::int32_t ReadInteger(const std::wstring& section, const std::wstring& key, std::int32_t fallback) const {
    const std::wstring value = ReadString(section, key, L"");
    if (value.empty()) return fallback;
    return ::ReadInteger(value).value_or(fallback);
  }

  bool DroppedDoubleQuotes(const std::wstring& section, const std::wstring& key) const {
    return reader_.DroppedDoubleQuotes(path_, section, key);
  }

  const std::wstring& Path() const { return path_; }

private:
  IProfileReader& reader_;
  std::wstring path_;
};
