#include "check/posix/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "check/Quoted.h"
#include "check/Utf8.h"

namespace {

using Identity = std::pair<dev_t, ino_t>;

class Walker {
public:
  explicit Walker(std::string root) : root_(std::move(root)) {}

  FolderWalk Run() {
    struct stat st{};
    if (stat(root_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      walk_.problem = L"the folder " + Quoted(FromUtf8(root_)) + L" cannot be read";
      return std::move(walk_);
    }
    ancestors_.push_back({st.st_dev, st.st_ino});
    Folder("");
    return std::move(walk_);
  }

private:
  bool Fail(const std::string& path, const std::wstring& why) {
    if (walk_.problem.empty()) walk_.problem = Quoted(FromUtf8(path)) + L" " + why;
    return false;
  }

  bool Folder(const std::string& relative) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir((root_ + relative).c_str()), closedir);
    if (!dir) return Fail(relative, L"cannot be read: " + FromUtf8(std::strerror(errno)));
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
      if (!Entry(relative.empty() ? name : relative + "/" + name, name)) return false;
    return true;
  }

  bool Entry(const std::string& relative, const std::string& name) {
    // Joliet names are made from the names as UTF-8: anything else would come out mangled.
    if (ToUtf8(FromUtf8(name)) != name) return Fail(relative, L"has a name that is not UTF-8");
    const std::string full = root_ + relative;
    struct stat st{};
    if (stat(full.c_str(), &st) != 0)
      return Fail(relative, errno == ENOENT ? L"is a link to nothing" : L"cannot be read: " + FromUtf8(std::strerror(errno)));
    if (S_ISDIR(st.st_mode)) {
      const Identity self{st.st_dev, st.st_ino};
      if (std::find(ancestors_.begin(), ancestors_.end(), self) != ancestors_.end())
        return Fail(relative, L"is a link to a folder that holds it: the image would never end");
      walk_.entries.push_back({relative, true, 0, st.st_mtime});
      ancestors_.push_back(self);
      const bool ok = Folder(relative);
      ancestors_.pop_back();
      return ok;
    }
    if (!S_ISREG(st.st_mode)) return Fail(relative, L"is neither a file nor a folder (a device, pipe or socket)");
    const int fd = open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(relative, L"cannot be read: " + FromUtf8(std::strerror(errno)));
    close(fd);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size >= kExtentLimit)
      walk_.notes.push_back(Quoted(FromUtf8(relative)) + L" is 4 GiB or more: it is stored in several extents "
                            L"(ISO 9660 level 3), which not every reader joins: try the image on the Windows versions "
                            L"you support, or split the file");
    walk_.entries.push_back({relative, false, size, st.st_mtime});
    return true;
  }

  std::string root_;
  std::vector<Identity> ancestors_;
  FolderWalk walk_;
};

}  // namespace

FolderWalk WalkFolder(const std::string& root) { return Walker(root).Run(); }
