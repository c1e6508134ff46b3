// A folder tree as an image must hold it, and the comparison of what was
// read back from the image with what the folder holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TreeEntry {
  std::string path;  // relative to the root, names joined by "/", UTF-8
  bool folder = false;
  std::uint64_t size = 0;  // files only
  std::int64_t mtime = 0;  // seconds since 1970, UTC
};

// The differences, for people, between the folder and one tree of the image
// (`tree` names it: "Joliet", "Rock Ridge"); at most `limit` are told, the
// rest counted. Both lists in any order; the root itself is in neither.
std::vector<std::wstring> CompareTrees(std::vector<TreeEntry> folder, std::vector<TreeEntry> image,
                                       const std::wstring& tree, std::size_t limit = 10);
