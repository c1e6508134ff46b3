#include "platform/ProfileFile.h"

ProfileFile::ProfileFile(IProfileReader& reader, std::wstring path) : reader_(reader), path_(std::move(path)) {
  reader_.BeginReading(path_);
}

ProfileFile::~ProfileFile() { reader_.EndReading(path_); }

std::wstring ProfileFile::ReadString(const std::wstring& section, const wchar_t* key, const wchar_t* fallback) const {
  return reader_.ReadString(path_, section, key, fallback);
}

std::int32_t ProfileFile::ReadInteger(const std::wstring& section, const wchar_t* key, std::int32_t fallback) const {
  const std::wstring value = ReadString(section, key, L"");
  if (value.empty()) return fallback;
  return ::ReadInteger(value).value_or(fallback);
}
