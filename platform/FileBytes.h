// Reading a whole file as bytes, so the launcher can see how its
// configuration file is encoded before choosing a reader.
#pragma once

#include <optional>
#include <string>

class IFileBytes {
public:
  virtual ~IFileBytes() = default;
  // The file's bytes, or nothing when it cannot be opened or read.
  virtual std::optional<std::string> ReadAll(const std::wstring& path) = 0;
};
