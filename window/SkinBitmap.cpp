#include "window/SkinBitmap.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/resource.h"
#include "platform/BmpInfo.h"
#include "platform/PackedSkin.h"
#include "platform/SkinPixels.h"

namespace {

// A 32-bit DIB section of the given size (height negative: top-down), the
// screen's own pixel format, with its pixels left for the caller to fill.
SkinBitmap EmptyDib(std::int32_t width, std::int32_t height, std::span<std::uint8_t>& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  SkinBitmap skin;
  skin.bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!skin.bitmap || !bits) return {};
  const std::int32_t rows = height < 0 ? -height : height;
  pixels = {static_cast<std::uint8_t*>(bits), static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(rows)};
  skin.size = SIZE{width, rows};
  return skin;
}

}  // namespace

SkinBitmap LoadSkinFile(IFileBytes& files, const std::wstring& path) {
  if (path.empty()) return {};
  const std::optional<std::string> bytes = files.ReadAll(path);
  if (!bytes || JudgeSkin(*bytes) != SkinVerdict::Usable) return {};
  const BmpInfo info = *ReadBmpInfo(*bytes);
  std::span<std::uint8_t> pixels;
  SkinBitmap skin = EmptyDib(info.width, info.height, pixels);
  // The judge has checked that the whole pixel array is in the file.
  const std::int32_t rows = info.height < 0 ? -info.height : info.height;
  const auto* array = reinterpret_cast<const std::uint8_t*>(bytes->data()) + info.pixelOffset;
  if (skin.bitmap &&
      !ExpandSkinRows({array, SkinStride(info.width) * static_cast<std::size_t>(rows)}, info.width, rows, pixels))
    return {};
  return skin;
}

SkinBitmap LoadBuiltInSkin(HINSTANCE instance) { return LoadPackedBitmap(instance, IDB_SKIN); }

SkinBitmap LoadPackedBitmap(HINSTANCE instance, int id) {
  HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  const std::string_view packed(static_cast<const char*>(data), SizeofResource(instance, found));
  const std::optional<SkinSize> size = ReadPackedSkinSize(packed);
  if (!size) return {};
  std::span<std::uint8_t> pixels;
  SkinBitmap skin = EmptyDib(size->width, size->height, pixels);
  if (!skin.bitmap) return {};
  std::vector<std::uint8_t> rows(SkinStride(size->width) * static_cast<std::size_t>(size->height));
  if (!UnpackSkin(packed, rows) || !ExpandSkinRows(rows, size->width, size->height, pixels)) return {};
  return skin;
}
