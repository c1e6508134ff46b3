// The tree a disc image of a folder holds, walked on the build machine:
// links followed (a medium on Windows has none), each file opened once to
// show it can be read, and what an image cannot hold refused before anything
// is written.
#pragma once

#include <string>
#include <vector>

#include "check/ImageTree.h"

struct FolderWalk {
  std::vector<TreeEntry> entries;  // folders before what they hold
  std::wstring problem;            // empty when the folder can be imaged
  std::vector<std::wstring> notes;
};

// `root` ends in "/".
FolderWalk WalkFolder(const std::string& root);

// Files from this size on take several extents (ISO 9660 level 3).
inline constexpr std::uint64_t kExtentLimit = 4ull * 1024 * 1024 * 1024;
