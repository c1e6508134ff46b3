// The profile reader the launcher uses: files saved as UTF-8 (with or
// without a byte-order mark) are decoded and read here; every other file goes
// to the system's reader, which reads ANSI and UTF-16 files.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/FileBytes.h"
#include "platform/ProfileDecoder.h"
#include "platform/Services.h"

class DecodingProfileReader final : public IProfileReader {
public:
  DecodingProfileReader(IFileBytes& files, IProfileReader& system) : files_(files), system_(system) {}

  // The file is read at every call, or once when it is opened for a
  // handler's values, so an edit made while the menu is open counts at the
  // next click, as with the system reader; it is parsed again only when its
  // bytes changed (start-up reads some twenty values). Which reader reads a
  // file is decided from those bytes each time.
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& fallback) override;
  // Read from the file's bytes whatever its encoding: the quotes around a
  // value sit at its two ends, where every code page has them.
  bool DroppedDoubleQuotes(const std::wstring& path, const std::wstring& section, const std::wstring& key) override;
  // Reads the file's bytes once for the values read until it is released.
  void BeginReading(const std::wstring& path) override;
  void EndReading(const std::wstring& path) override;
  // From the file's bytes whatever its encoding, parsed once for this and
  // the values alike; false for a file that cannot be read.
  bool NamesVariants(const std::wstring& path) override;

private:
  // The file's bytes: those read when it was opened, else read now.
  const std::optional<std::string>& BytesOf(const std::wstring& path);
  // The file parsed, and whether it names a variant (asked at each text key
  // a run in a language reads), both kept until its bytes change.
  struct ParsedFile {
    ProfileText profile;
    bool namesVariants = false;
  };
  const ParsedFile& Parsed(const std::wstring& path, const std::string& bytes, ProfileEncoding encoding);

  IFileBytes& files_;
  IProfileReader& system_;
  // The files open for reading, the innermost last: opens nest as the
  // handlers' scopes do. Past this depth a file is read at every value.
  static constexpr int kDepth = 4;
  struct Held {
    std::wstring path;
    std::optional<std::string> bytes;
  };
  std::array<Held, kDepth> held_;
  int depth_ = 0;
  int beyond_ = 0;
  std::optional<std::string> readNow_;
  std::wstring cachedPath_;
  std::string cachedBytes_;
  std::optional<ParsedFile> cached_;
};
