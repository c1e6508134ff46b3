#include "platform/win32/Win32FileBytes.h"

#include <windows.h>

#include "platform/win32/FileHandles.h"

namespace {

constexpr std::int64_t kLargestFile = 16LL * 1024 * 1024;

}  // namespace

std::optional<std::string> ReadFileBytes(const std::wstring& path, std::int64_t limit) {
  const OwnedHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart > limit) return std::nullopt;

  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + filled, static_cast<DWORD>(bytes.size() - filled), &read, nullptr))
      return std::nullopt;
    if (read == 0) break;  // the file shrank meanwhile
    filled += read;
  }
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> Win32FileBytes::ReadAll(const std::wstring& path) { return ReadFileBytes(path, kLargestFile); }
