#include "check/ImageTree.h"

#include <algorithm>

#include "check/Quoted.h"
#include "check/Utf8.h"

namespace {

void SortByPath(std::vector<TreeEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const TreeEntry& a, const TreeEntry& b) { return a.path < b.path; });
}

std::wstring Name(const TreeEntry& e) { return Quoted(FromUtf8(e.path)) + (e.folder ? L" (folder)" : L""); }

// What differs between one name's two entries; empty when nothing does.
std::wstring Difference(const TreeEntry& there, const TreeEntry& read) {
  if (there.folder != read.folder)
    return Quoted(FromUtf8(there.path)) + L" is a " + (there.folder ? L"folder" : L"file") + L" in the folder, a " +
           (read.folder ? L"folder" : L"file") + L" in the image";
  if (!there.folder && there.size != read.size)
    return Quoted(FromUtf8(there.path)) + L" holds " + std::to_wstring(there.size) + L" bytes in the folder, " +
           std::to_wstring(read.size) + L" in the image";
  if (there.mtime != read.mtime)
    return Name(there) + L" was last written at " + std::to_wstring(there.mtime) + L" (seconds since 1970, UTC) in "
           L"the folder, at " + std::to_wstring(read.mtime) + L" in the image";
  return {};
}

}  // namespace

std::vector<std::wstring> CompareTrees(std::vector<TreeEntry> folder, std::vector<TreeEntry> image,
                                       const std::wstring& tree, std::size_t limit) {
  SortByPath(folder);
  SortByPath(image);
  std::vector<std::wstring> all;
  auto a = folder.begin(), b = image.begin();
  while (a != folder.end() || b != image.end()) {
    if (b == image.end() || (a != folder.end() && a->path < b->path)) {
      all.push_back(Name(*a++) + L" is in the folder, not in the image's " + tree + L" tree");
    } else if (a == folder.end() || b->path < a->path) {
      all.push_back(Name(*b++) + L" is in the image's " + tree + L" tree, not in the folder");
    } else {
      const std::wstring difference = Difference(*a++, *b++);
      if (!difference.empty()) all.push_back(difference + L" (" + tree + L" tree)");
    }
  }
  if (all.size() > limit) {
    const std::size_t more = all.size() - limit;
    all.resize(limit);
    all.push_back(L"and " + std::to_wstring(more) + L" more difference" + (more == 1 ? L"" : L"s"));
  }
  return all;
}
