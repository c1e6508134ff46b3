#include "platform/DecodingProfileReader.h"

#include "platform/ProfileDecoder.h"
#include "platform/RunLanguage.h"

namespace {

// The system reader drops trailing blanks of the default and holds at most
// 2047 characters of it.
std::wstring AsSystemDefault(std::wstring fallback) {
  while (!fallback.empty() && fallback.back() == L' ') fallback.pop_back();
  if (fallback.size() > 2047) fallback.resize(2047);
  return fallback;
}

// A name without a folder means a file in the Windows folder to the system
// reader, not in the current one: left to it.
bool LeftToTheSystem(const std::wstring& path) { return path.find_first_of(L"\\/") == std::wstring::npos; }

}  // namespace

std::wstring DecodingProfileReader::ReadString(const std::wstring& path, const std::wstring& section,
                                               const std::wstring& key, const std::wstring& fallback) {
  if (LeftToTheSystem(path)) return system_.ReadString(path, section, key, fallback);
  const std::optional<std::string>& bytes = BytesOf(path);
  if (!bytes) return system_.ReadString(path, section, key, fallback);
  const ProfileEncoding encoding = DetectProfileEncoding(*bytes);
  if (encoding != ProfileEncoding::Utf8 && encoding != ProfileEncoding::Utf8Bom)
    return system_.ReadString(path, section, key, fallback);
  if (auto value = Parsed(path, *bytes, encoding).profile.Value(section, key)) return std::move(*value);
  return AsSystemDefault(fallback);
}

bool DecodingProfileReader::DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section,
                                                const std::wstring& key) {
  if (LeftToTheSystem(path)) return false;
  const std::optional<std::string>& bytes = BytesOf(path);
  if (!bytes) return false;
  const ProfileEncoding encoding = DetectProfileEncoding(*bytes);
  return Parsed(path, *bytes, encoding).profile.DroppedDoubleQuotes(section, key);
}

bool DecodingProfileReader::NamesVariants(const std::wstring& path) {
  if (LeftToTheSystem(path)) return true;
  const std::optional<std::string>& bytes = BytesOf(path);
  return bytes && Parsed(path, *bytes, DetectProfileEncoding(*bytes)).namesVariants;
}

void DecodingProfileReader::BeginReading(const std::wstring& path) {
  if (LeftToTheSystem(path)) return;
  if (depth_ == kDepth) {
    ++beyond_;
    return;
  }
  Held& held = held_[depth_];
  held.path = path;
  // A file open already is not read again; one read now is kept, not copied.
  const std::optional<std::string>& bytes = BytesOf(path);
  if (&bytes == &readNow_) {
    held.bytes = std::move(readNow_);
    readNow_.reset();
  } else {
    held.bytes = bytes;
  }
  ++depth_;
}

void DecodingProfileReader::EndReading(const std::wstring& path) {
  if (LeftToTheSystem(path)) return;
  if (beyond_ > 0) {
    --beyond_;
  } else if (depth_ > 0) {
    Held& held = held_[--depth_];
    held.path.clear();
    held.bytes.reset();
  }
}

const std::optional<std::string>& DecodingProfileReader::BytesOf(const std::wstring& path) {
  for (int i = depth_; i-- > 0;)
    if (held_[i].path == path) return held_[i].bytes;
  readNow_ = files_.ReadAll(path);
  return readNow_;
}

const DecodingProfileReader::ParsedFile& DecodingProfileReader::Parsed(const std::wstring& path,
                                                                       const std::string& bytes,
                                                                       ProfileEncoding encoding) {
  if (!cached_ || path != cachedPath_ || bytes != cachedBytes_) {
    ProfileText profile = ProfileText::Parse(DecodeProfileBytes(bytes, encoding));
    const bool namesVariants = profile.AnyKey(&IsVariantKey);
    cached_ = ParsedFile{std::move(profile), namesVariants};
    cachedPath_ = path;
    cachedBytes_ = bytes;
  }
  return *cached_;
}
