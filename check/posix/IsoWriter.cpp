#include "check/posix/IsoWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "check/Quoted.h"
#include "check/Utf8.h"
#include "Version.h"

namespace {

constexpr std::size_t kBlock = 2048;
constexpr std::size_t kChunk = 32 * kBlock;

struct OptsFree {
  void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};

struct SourceFree {
  void operator()(burn_source* source) const {
    source->free_data(source);
    std::free(source);
  }
};

class Fd {
public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Close() {
    const int result = close(fd_);
    fd_ = -1;
    return result;
  }

private:
  int fd_;
};

std::wstring SystemError() { return FromUtf8(std::strerror(errno)); }

// The options: Joliet names up to 103 characters (what Windows reads; the
// standard's 64 would cut longer names), UTF-16 for characters beyond UCS-2,
// ISO 9660 level 3 for files of 4 GiB and more, times in UTC whatever the
// machine's zone, and each file's own time in every tree's records.
std::unique_ptr<IsoWriteOpts, OptsFree> Options() {
  IsoWriteOpts* raw = nullptr;
  if (iso_write_opts_new(&raw, 0) < 0) return nullptr;
  std::unique_ptr<IsoWriteOpts, OptsFree> opts(raw);
  iso_write_opts_set_iso_level(raw, 3);
  iso_write_opts_set_rockridge(raw, 1);
  iso_write_opts_set_joliet(raw, 1);
  iso_write_opts_set_joliet_long_names(raw, 1);
  iso_write_opts_set_joliet_longer_paths(raw, 1);
  iso_write_opts_set_joliet_utf16(raw, 1);
  iso_write_opts_set_always_gmt(raw, 1);
  iso_write_opts_set_dir_rec_mtime(raw, 7);
  return opts;
}

bool AllZero(const unsigned char* block) {
  for (std::size_t i = 0; i < kBlock; ++i)
    if (block[i] != 0) return false;
  return true;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = ENOSPC;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// Blocks of zeros are skipped, not written: the image file is sparse where
// its files are (a folder of sparse test files makes no full-size image).
bool WriteSparse(int fd, const unsigned char* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    std::size_t end = at;
    const bool zero = AllZero(data + at);
    while (end < size && AllZero(data + end) == zero) end += kBlock;
    if (zero ? lseek(fd, static_cast<off_t>(end - at), SEEK_CUR) < 0 : !WriteAll(fd, data + at, end - at)) return false;
    at = end;
  }
  return true;
}

class Builder {
public:
  Builder(IsoImage* image, const IsoContents& contents) : image_(image), contents_(contents) {}

  std::wstring Add() {
    iso_tree_set_follow_symlinks(image_, 1);
    iso_image_set_ignore_aclea(image_, 3);
    std::map<std::string, IsoDir*> folders{{"", iso_image_get_root(image_)}};
    for (const TreeEntry& e : *contents_.entries) {
      const std::size_t slash = e.path.rfind('/');
      const std::string parent = slash == std::string::npos ? "" : e.path.substr(0, slash);
      const std::string name = slash == std::string::npos ? e.path : e.path.substr(slash + 1);
      IsoNode* node = nullptr;
      const int result = iso_tree_add_new_node(image_, folders.at(parent), name.c_str(), (contents_.root + e.path).c_str(), &node);
      if (result < 0) return Quoted(FromUtf8(e.path)) + L" cannot be added: " + IsoError(result);
      if (e.folder) folders[e.path] = reinterpret_cast<IsoDir*>(node);
    }
    return contents_.autorun ? AddAutorun(*contents_.autorun) : L"";
  }

private:
  std::wstring AddAutorun(const std::string& bytes) {
    // libisofs takes the buffer and frees it with free().
    auto* buffer = static_cast<unsigned char*>(std::malloc(bytes.size()));
    if (buffer == nullptr) return L"no memory for autorun.inf";
    std::memcpy(buffer, bytes.data(), bytes.size());
    IsoStream* stream = nullptr;
    int result = iso_memory_stream_new(buffer, bytes.size(), &stream);
    if (result < 0) {
      std::free(buffer);
      return L"autorun.inf cannot be made: " + IsoError(result);
    }
    IsoFile* file = nullptr;
    result = iso_tree_add_new_file(iso_image_get_root(image_), "autorun.inf", stream, &file);
    if (result < 0) {
      iso_stream_unref(stream);
      return L"autorun.inf cannot be added: " + IsoError(result);
    }
    auto* node = reinterpret_cast<IsoNode*>(file);
    iso_node_set_permissions(node, 0444);
    iso_node_set_mtime(node, contents_.now);
    iso_node_set_atime(node, contents_.now);
    iso_node_set_ctime(node, contents_.now);
    return L"";
  }

  IsoImage* image_;
  const IsoContents& contents_;
};

}  // namespace

IsoWritten WriteIso(IsoLibrary& library, const IsoContents& contents, const std::string& output) {
  IsoWritten written;
  IsoImage* raw = nullptr;
  int result = iso_image_new(contents.label.c_str(), &raw);
  if (result < 0) return {false, L"libisofs: " + IsoError(result)};
  const IsoImagePtr image(raw);
  iso_image_set_data_preparer_id(raw, "launcher-check " LAUNCHER_VERSION_TEXT);
  if (std::wstring problem = Builder(raw, contents).Add(); !problem.empty()) return {false, problem};

  const auto opts = Options();
  if (!opts) return {false, L"libisofs: no write options"};
  burn_source* rawSource = nullptr;
  result = iso_image_create_burn_source(raw, opts.get(), &rawSource);
  if (result < 0) return {false, L"libisofs: " + IsoError(result)};
  const std::unique_ptr<burn_source, SourceFree> source(rawSource);

  Fd fd(open(output.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return {false, Quoted(FromUtf8(output)) + L" cannot be created: " + SystemError()};
  written.created = true;
  // libisofs hands out its image one block per call, as a burner reads it
  // (asked for more, its ring buffer drops a last part shorter than asked).
  std::vector<unsigned char> chunk(kChunk);
  bool over = false;
  while (!over && written.problem.empty()) {
    std::size_t filled = 0;
    while (filled < kChunk) {
      const int got = source->read_xt(source.get(), chunk.data() + filled, static_cast<int>(kBlock));
      if (got == 0) {
        over = true;
        break;
      }
      if (got != static_cast<int>(kBlock)) {
        written.problem = L"libisofs stopped while making the image";
        break;
      }
      filled += kBlock;
    }
    if (written.problem.empty() && !WriteSparse(fd.get(), chunk.data(), filled))
      written.problem = Quoted(FromUtf8(output)) + L" cannot be written: " + SystemError();
    written.bytes += filled;
  }
  if (!written.problem.empty() && source->cancel) source->cancel(source.get());
  // The last blocks may have been skipped as zeros: the file gets its full length.
  if (written.problem.empty() && ftruncate(fd.get(), static_cast<off_t>(written.bytes)) != 0)
    written.problem = Quoted(FromUtf8(output)) + L" cannot be written: " + SystemError();
  if (fd.Close() != 0 && written.problem.empty())
    written.problem = Quoted(FromUtf8(output)) + L" cannot be written: " + SystemError();
  // A file that could not be read, or changed while it was read, is told
  // here: libisofs then writes zeros or cuts, and goes on.
  for (const IsoLibrary::Message& message : library.TakeMessages())
    if (message.failure && written.problem.empty()) written.problem = L"libisofs: " + message.text;
  written.ok = written.problem.empty();
  return written;
}
