#include "check/posix/IsoImageMaker.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "check/Quoted.h"
#include "check/Utf8.h"
#include "check/posix/FolderWalk.h"
#include "check/posix/IsoReadBack.h"
#include "check/posix/IsoWriter.h"

namespace {

// A single-layer DVD's capacity.
constexpr std::uint64_t kDvdBytes = 4'700'372'992ull;
const char kPart[] = ".part";

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Exists(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0;
}

// Renamed only when nothing has taken the name meanwhile: a file
// launcher-check did not write is never replaced.
bool RenameNew(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  unlink(from.c_str());
  return true;
}

ImageResult Failed(std::wstring problem) {
  ImageResult result;
  result.problem = std::move(problem);
  return result;
}

// A failure after the image file was created: the file goes with it.
ImageResult Failed(const std::string& part, std::wstring problem) {
  unlink(part.c_str());
  return Failed(std::move(problem));
}

std::wstring Differences(const std::vector<std::wstring>& differences) {
  std::wstring text = L"what was read back differs from the folder:";
  for (const std::wstring& d : differences) text += L"\n  " + d;
  return text;
}

}  // namespace

std::optional<std::wstring> IsoImageMaker::Refusal(const std::wstring& folder, const std::wstring& output) {
  const std::string out = ToUtf8(output);
  if (Exists(out))
    return Quoted(output) + L" exists: remove it first or name another file (launcher-check writes over no file)";
  if (Exists(out + kPart))
    return Quoted(output + L".part") + L" exists (left by a run that was stopped?): remove it first";
  const std::optional<std::string> outFolder = RealPath(FolderOf(out));
  if (!outFolder) return L"the folder of " + Quoted(output) + L" does not exist";
  const std::optional<std::string> root = RealPath(ToUtf8(folder));
  if (root && (*outFolder == *root || outFolder->rfind(*root == "/" ? "/" : *root + "/", 0) == 0))
    return Quoted(output) + L" lies inside the folder the image holds: write it elsewhere";
  return std::nullopt;
}

ImageResult IsoImageMaker::Make(const ImageRequest& request) {
  std::string root = ToUtf8(request.folder);
  if (root.empty()) root = "./";
  if (root.back() != '/') root += '/';
  const std::string output = ToUtf8(request.output), part = output + kPart;

  ImageResult result;
  const FolderWalk walk = WalkFolder(root);
  if (!walk.problem.empty()) {
    result.problem = walk.problem + L": nothing was written";
    return result;
  }
  result.notes = walk.notes;
  IsoLibrary library;
  if (!library.Ready()) {
    result.problem = L"libisofs cannot start";
    return result;
  }
  const std::time_t now = std::time(nullptr);
  const IsoContents contents{root, &walk.entries, ToUtf8(request.label), request.autorun, now};
  const IsoWritten written = WriteIso(library, contents, part);
  if (!written.ok) {
    if (!written.created) return Failed(written.problem);
    return Failed(part, written.problem);
  }
  if (afterWrite) afterWrite();

  // The folder as it is now, against both trees read back: a file changed,
  // added or removed since it was walked shows here.
  std::vector<TreeEntry> expected = WalkFolder(root).entries;
  if (request.autorun)
    expected.push_back({"autorun.inf", false, static_cast<std::uint64_t>(request.autorun->size()), now});
  const IsoReadBack back = ReadIsoBack(library, part);
  if (!back.problem.empty()) return Failed(part, back.problem);
  std::vector<std::wstring> differences = CompareTrees(expected, back.joliet, L"Joliet");
  for (std::wstring& d : CompareTrees(expected, back.rockRidge, L"Rock Ridge")) differences.push_back(std::move(d));
  // The trees are read from the descriptors and directories only: a file cut
  // short shows in the size the volume announces.
  struct stat st{};
  const std::uint64_t size = stat(part.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  if (back.announcedBytes != size)
    differences.push_back(L"the image file holds " + std::to_wstring(size) + L" bytes, its volume announces " +
                          std::to_wstring(back.announcedBytes));
  if (back.jolietLabel != request.label)
    differences.push_back(L"the image's Joliet label is " + Quoted(back.jolietLabel) + L", not " + Quoted(request.label));
  if (!differences.empty()) return Failed(part, Differences(differences) + L"\nnothing was written");
  if (!RenameNew(part, output))
    return Failed(part, Quoted(request.output) + L" cannot be made (" + FromUtf8(std::strerror(errno)) + L"): nothing was written");

  result.written = true;
  result.isoLabel = back.isoLabel;
  result.imageBytes = written.bytes;
  for (const TreeEntry& e : expected) {
    (e.folder ? result.folders : result.files) += 1;
    result.bytes += e.size;
  }
  if (written.bytes > kDvdBytes)
    result.notes.push_back(L"the image is larger than a single-layer DVD (4.7 GB): burn it on a double-layer DVD or "
                           L"a BD-R, or copy the folder to a USB stick");
  return result;
}
