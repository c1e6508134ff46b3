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

  // Out of line, taking the keys as the callers write them: a string made
  // at each call would cost the program dearly.
  std::wstring ReadString(const std::wstring& section, const wchar_t* key, const wchar_t* fallback) const;

  // A missing key or a value that is not an integer gives `fallback`.
  std::int32_t ReadInteger(const std::wstring& section, const wchar_t* key, std::int32_t fallback) const;

  bool DroppedDoubleQuotes(const std::wstring& section, const std::wstring& key) const {
    return reader_.DroppedDoubleQuotes(path_, section, key);
  }

  const std::wstring& Path() const { return path_; }

private:
  IProfileReader& reader_;
  std::wstring path_;
};
