// Whole-file reading through CreateFileW / ReadFile.
#pragma once

#include "platform/FileBytes.h"

class Win32FileBytes final : public IFileBytes {
public:
  // Nothing when the file cannot be opened or read, or holds more than
  // 16 MiB (no configuration file is that large; the system reader takes it).
  std::optional<std::string> ReadAll(const std::wstring& path) override;
};
