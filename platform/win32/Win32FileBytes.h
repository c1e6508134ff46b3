// Whole-file reading through CreateFileW / ReadFile.
#pragma once

#include <cstdint>

#include "platform/FileBytes.h"

// The file's bytes when it holds at most `limit`; nothing when it cannot be
// opened or read, or is larger. Shared with writers: an editor that keeps a
// file open must not stop the launcher from reading it.
std::optional<std::string> ReadFileBytes(const std::wstring& path, std::int64_t limit);

class Win32FileBytes final : public IFileBytes {
public:
  // Nothing when the file cannot be opened or read, or holds more than
  // 16 MiB (no configuration file is that large; the system reader takes it).
  std::optional<std::string> ReadAll(const std::wstring& path) override;
};
