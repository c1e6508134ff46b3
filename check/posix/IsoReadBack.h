// An image read back with libisofs's reading side: its Joliet tree (what
// Windows shows) and its Rock Ridge tree, each as a list of names, sizes and
// times, and its two volume labels and its size, read from the volume
// descriptors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/ImageTree.h"
#include "check/posix/IsoLibrary.h"

struct IsoReadBack {
  std::wstring problem;  // empty when both trees were read
  std::vector<TreeEntry> joliet, rockRidge;
  std::wstring jolietLabel, isoLabel;
  std::uint64_t announcedBytes = 0;  // the primary descriptor's volume space size, in bytes
};

IsoReadBack ReadIsoBack(IsoLibrary& library, const std::string& image);
