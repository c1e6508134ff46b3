// Writes the ISO 9660 image of a walked folder with libisofs: Joliet names
// (long and accented ones kept, as Windows shows them) and Rock Ridge, each
// file's modification time in every tree, streamed to the file block by
// block (the folder is never held in memory).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "check/ImageTree.h"
#include "check/posix/IsoLibrary.h"

struct IsoContents {
  std::string root;                     // the folder, ending in "/"
  const std::vector<TreeEntry>* entries = nullptr;  // as WalkFolder gave them
  std::string label;                    // UTF-8
  std::optional<std::string> autorun;   // an autorun.inf to add at the root
  std::time_t now = 0;                  // the added autorun.inf's time
};

struct IsoWritten {
  bool ok = false;
  std::wstring problem;
  std::uint64_t bytes = 0;  // the image's size
  bool created = false;     // `output` was created by this run
};

// `output` is created new; on failure the caller removes it when `created`
// (a file of that name that was there is never touched).
IsoWritten WriteIso(IsoLibrary& library, const IsoContents& contents, const std::string& output);
