// launcher-check --image: the options, and the step that follows a passing
// check (the label, autorun.inf, the maker's image and what it read back).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "check/FileProbe.h"
#include "check/ImageMaker.h"
#include "check/MenuCheck.h"
#include "check/MenuTree.h"

struct ImageArguments {
  std::optional<std::wstring> output, label;
  bool autorun = false;
  bool Requested() const { return output.has_value(); }
};

// When args[i] is an image option, takes it (and its value: `i` moves on)
// and returns true; `problem` is then set for a usage error.
bool TakeImageArgument(const std::vector<std::wstring>& args, std::size_t& i, ImageArguments& image,
                       std::wstring& problem);

// --label or --autorun without --image.
std::optional<std::wstring> ImageUsageProblem(const ImageArguments& image);

// Why no image can be asked for here, before the check runs: no maker on
// this system, or the maker refuses the output.
std::optional<std::wstring> ImageRefusal(const ImageArguments& image, const MenuLocation& where, IImageMaker* maker);

struct ImageStepOutput {
  int status = 0;  // the check's status when it fails, 3 when the image is not written, else 0
  std::wstring text;
};

// After the check: nothing is written unless the menus pass (`strict` as
// given, counting the image's own warning too).
ImageStepOutput RunImageStep(const ImageArguments& image, const MenuTree& tree, const MenuLocation& where,
                             bool strict, IFileProbe& probe, IImageMaker& maker);

extern const wchar_t kImageUsage[];
