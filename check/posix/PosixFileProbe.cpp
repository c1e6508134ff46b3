// The checker's file probe on a Linux build machine: Windows paths of a menu
// are found on a case-sensitive file system by matching each name without
// regard to case, the way Windows will find them on the medium.
#include "check/posix/PosixFileProbe.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <vector>

#include "check/Utf8.h"
#include "platform/Text.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Closes a file descriptor on every path out.
struct Descriptor {
  explicit Descriptor(int f) : fd(f) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  const int fd;
};

// "*" and "?" as FindFirstFile takes them, without regard to case. Each
// star is matched greedily and only the last one is ever moved on, so the
// work is at most the name's length times the pattern's, never the
// exponential number of ways stars can share out a name. Targets holding a
// wildcard are refused before any lookup; menus and skins may still hold one.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || text::FoldCase(pattern[p]) == text::FoldCase(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::wstring_view::npos) {
      p = star + 1;  // the last star takes one more character
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// The entry of `folder` that `name` designates: the exact spelling first,
// else the first entry that matches.
std::optional<std::string> FindEntry(const std::string& folder, const std::wstring& name, bool wildcards) {
  const std::string exact = ToUtf8(name);
  if (!wildcards) {
    struct stat st{};
    if (lstat((folder + exact).c_str(), &st) == 0) return exact;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return std::nullopt;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string found = entry->d_name;
    if (found == "." || found == "..") continue;
    if (Matches(name, FromUtf8(found))) return found;
  }
  return std::nullopt;
}

// The real path of a Windows-style path, name by name; nothing when a name
// is not there.
std::optional<std::string> Resolve(const std::wstring& path) {
  std::string real;
  std::size_t at = 0;
  if (!path.empty() && IsSeparator(path[0])) {
    real = "/";
    at = 1;
  }
  std::vector<std::size_t> depths;  // length of `real` before each name, for ".."
  while (at <= path.size()) {
    std::size_t end = at;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::wstring name = path.substr(at, end - at);
    const bool last = end >= path.size();
    at = end + 1;
    if (name.empty() || name == L".") {
      if (last) break;
      continue;
    }
    if (name == L"..") {
      if (!depths.empty()) {
        real.resize(depths.back());
        depths.pop_back();
      } else {
        real += "../";
      }
      continue;
    }
    const bool wildcards = last && name.find_first_of(L"*?") != std::wstring::npos;
    const std::optional<std::string> found = FindEntry(real, name, wildcards);
    if (!found) return std::nullopt;
    depths.push_back(real.size());
    real += *found;
    if (!last) real += "/";
  }
  if (real.empty()) real = ".";
  return real;
}

}  // namespace

FoundKind PosixFileProbe::Find(const std::wstring& path) {
  const std::optional<std::string> real = Resolve(path);
  struct stat st{};
  if (!real || stat(real->c_str(), &st) != 0) return FoundKind::Nothing;
  if (S_ISDIR(st.st_mode)) return FoundKind::Folder;
  // A device, a pipe or a socket (..\..\dev\zero from a menu folder) is no
  // file the launcher's test finds on a medium: never read.
  if (!S_ISREG(st.st_mode)) return FoundKind::Nothing;
  // The launcher's test takes the local last-write time as a DOS date.
  std::tm local{};
  const std::time_t when = st.st_mtime;
  if (!localtime_r(&when, &local)) return FoundKind::FileOutsideDates;
  const int year = local.tm_year + 1900;
  return year >= 1980 && year <= 2107 ? FoundKind::File : FoundKind::FileOutsideDates;
}

bool PosixFileProbe::IsFolder(const std::wstring& path) { return Find(path) == FoundKind::Folder; }

std::wstring PosixFileProbe::FullPath(const std::wstring& path) {
  std::wstring full = path;
  if (path.empty() || path[0] != L'/') {
    std::string folder(4096, '\0');
    if (!getcwd(folder.data(), folder.size())) return path;
    folder.resize(folder.find('\0'));
    full = FromUtf8(folder) + (folder == "/" ? L"" : L"/") + path;
  }
  // "./cdroot" and "cdroot" name the same folder (and compare as the same root).
  for (std::size_t at; (at = full.find(L"/./")) != std::wstring::npos;) full.erase(at, 2);
  if (full.size() > 2 && full.compare(full.size() - 2, 2, L"/.") == 0) full.resize(full.size() - 1);
  return full;
}

std::optional<std::string> PosixFileProbe::ReadBytes(const std::wstring& path, std::size_t limit) {
  const std::optional<std::string> real = Resolve(path);
  if (!real) return std::nullopt;
  // Opened without waiting (a pipe would block) and read only when what was
  // opened is a regular file, whatever stood there when it was looked at.
  const Descriptor file(open(real->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  const int fd = file.fd;
  if (fd < 0) return std::nullopt;
  struct stat st{};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (bytes.size() < limit) {
    const ssize_t got = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}
