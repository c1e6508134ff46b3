#pragma once

#include "check/FileProbe.h"

class Win32FileProbe final : public IFileProbe {
public:
  FoundKind Find(const std::wstring& path) override;
  bool IsFolder(const std::wstring& path) override;
  std::wstring FullPath(const std::wstring& path) override;
  std::optional<std::string> ReadBytes(const std::wstring& path, std::size_t limit) override;
  std::optional<bool> IsFixedDisk(const std::wstring& drive) override;
  // Asked of the folder's access list for this user's token, as creating
  // the script there would be; the checker writes nothing.
  std::optional<bool> CanCreateFilesIn(const std::wstring& folder) override;
};
