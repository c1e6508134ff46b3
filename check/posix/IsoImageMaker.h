// launcher-check --image on Linux: the folder walked, written with libisofs
// to OUT.part beside OUT, read back and compared with the folder as it is
// then, and only then named OUT.
#pragma once

#include <functional>

#include "check/ImageMaker.h"

class IsoImageMaker final : public IImageMaker {
public:
  std::optional<std::wstring> Refusal(const std::wstring& folder, const std::wstring& output) override;
  ImageResult Make(const ImageRequest& request) override;

  // For the tests: runs once the image is written, before it is read back.
  std::function<void()> afterWrite;
};
