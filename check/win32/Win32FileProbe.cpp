// The checker's file probe on Windows: the launcher's own file test, told
// apart into a file, a folder and a file the test refuses for its date.
#include "check/win32/Win32FileProbe.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "platform/win32/FileHandles.h"

FoundKind Win32FileProbe::Find(const std::wstring& path) {
  WIN32_FIND_DATAW found{};
  const FindHandle search(FindFirstFileW(path.c_str(), &found));
  if (!search) return FoundKind::Nothing;
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FoundKind::Folder;
  return InDosDateRange(found.ftLastWriteTime) ? FoundKind::File : FoundKind::FileOutsideDates;
}

bool Win32FileProbe::IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring Win32FileProbe::FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

std::optional<std::string> Win32FileProbe::ReadBytes(const std::wstring& path, std::size_t limit) {
  const OwnedHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < limit) {
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size()));
    if (!ReadFile(file.get(), chunk, wanted, &read, nullptr)) return std::nullopt;
    if (read == 0) break;
    bytes.append(chunk, read);
  }
  return bytes;
}

std::optional<bool> Win32FileProbe::IsFixedDisk(const std::wstring& drive) {
  if (drive.empty()) return false;
  return GetDriveTypeW((drive + L"\\").c_str()) == DRIVE_FIXED;
}

std::optional<bool> Win32FileProbe::CanCreateFilesIn(const std::wstring& folder) {
  const SECURITY_INFORMATION parts = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  DWORD size = 0;
  GetFileSecurityW(folder.c_str(), parts, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> descriptor(size);
  if (!GetFileSecurityW(folder.c_str(), parts, descriptor.data(), size, &size)) return std::nullopt;
  HANDLE processToken = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, &processToken)) return std::nullopt;
  const OwnedHandle process(processToken);
  HANDLE token = nullptr;
  if (!DuplicateToken(process.get(), SecurityImpersonation, &token)) return std::nullopt;
  const OwnedHandle impersonation(token);
  GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  DWORD wanted = FILE_ADD_FILE;
  MapGenericMask(&wanted, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesSize = sizeof privileges;
  DWORD granted = 0;
  BOOL allowed = FALSE;
  if (!AccessCheck(descriptor.data(), impersonation.get(), wanted, &mapping, &privileges, &privilegesSize, &granted,
                   &allowed))
    return std::nullopt;
  return allowed != FALSE;
}
