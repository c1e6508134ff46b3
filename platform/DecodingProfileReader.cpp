#include "platform/DecodingProfileReader.h"

#include "platform/ProfileDecoder.h"

namespace {

// The system reader drops trailing blanks of the default and holds at most
// 2047 characters of it.
std::wstring AsSystemDefault(std::wstring fallback) {
  while (!fallback.empty() && fallback.back() == L' ') fallback.pop_back();
  if (fallback.size() > 2047) fallback.resize(2047);
  return fallback;
}

}  // namespace

std::wstring DecodingProfileReader::ReadString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& fallback) {
  // A name without a folder means a file in the Windows folder to the system
  // reader, not in the current one: left to it.
  if (path.find_first_of(L"\\/") == std::wstring::npos) return system_.ReadString(path, section, key, fallback);
  const std::optional<std::string> bytes = files_.ReadAll(path);
  if (!bytes) return system_.ReadString(path, section, key, fallback);
  const ProfileEncoding encoding = DetectProfileEncoding(*bytes);
  if (encoding != ProfileEncoding::Utf8 && encoding != ProfileEncoding::Utf8Bom)
    return system_.ReadString(path, section, key, fallback);
  if (auto value = Parsed(path, std::move(*bytes), encoding).Value(section, key)) return std::move(*value);
  return AsSystemDefault(fallback);
}

bool DecodingProfileReader::DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section,
                                                const std::wstring& key) {
  if (path.find_first_of(L"\\/") == std::wstring::npos) return false;
  std::optional<std::string> bytes = files_.ReadAll(path);
  if (!bytes) return false;
  const ProfileEncoding encoding = DetectProfileEncoding(*bytes);
  return Parsed(path, std::move(*bytes), encoding).DroppedDoubleQuotes(section, key);
}

const ProfileText& DecodingProfileReader::Parsed(const std::wstring& path, std::string bytes,
                                                 ProfileEncoding encoding) {
  if (!cachedProfile_ || path != cachedPath_ || bytes != cachedBytes_) {
    cachedProfile_ = ProfileText::Parse(DecodeProfileBytes(bytes, encoding));
    cachedPath_ = path;
    cachedBytes_ = std::move(bytes);
  }
  return *cachedProfile_;
}
