// What launcher-check --image asks of the system that writes disc images:
// the Linux launcher-check writes them with libisofs (check/posix/); the
// Windows one has no maker and says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ImageRequest {
  std::wstring folder;  // the launcher folder, as the checker was given it: the image's root
  std::wstring output;  // the image file to create
  std::wstring label;   // the volume label, as a Joliet label holds it
  std::optional<std::string> autorun;  // the bytes of an autorun.inf to add at the image's root
};

struct ImageResult {
  bool written = false;
  std::wstring problem;   // why nothing was written, or how the image differs from the folder
  std::wstring isoLabel;  // the ISO 9660 volume id as written (what readers without Joliet show)
  std::uint64_t files = 0, folders = 0, bytes = 0;  // what the folder holds (the autorun.inf added counted)
  std::uint64_t imageBytes = 0;
  std::vector<std::wstring> notes;  // what the writer remarked, for people
};

class IImageMaker {
public:
  virtual ~IImageMaker() = default;
  // Why `output` cannot be written for `folder` (it exists, it lies inside
  // the folder, its folder is missing), before anything is checked.
  virtual std::optional<std::wstring> Refusal(const std::wstring& folder, const std::wstring& output) = 0;
  // Writes the image, reads it back and compares it with the folder; on any
  // failure nothing is left at `output`.
  virtual ImageResult Make(const ImageRequest& request) = 0;
};
