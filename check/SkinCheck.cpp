#include "check/SkinCheck.h"

#include <algorithm>
#include <climits>
#include <map>

#include "check/LimeFringe.h"
#include "check/Quoted.h"
#include "check/SkinFit.h"
#include "menu/MenuKeys.h"
#include "menu/MenuLayout.h"
#include "platform/BmpInfo.h"
#include "platform/Contrast.h"

namespace {

std::wstring Size(int width, int height) { return std::to_wstring(width) + L" x " + std::to_wstring(height); }

// What kind of bitmap a skin the launcher cannot use is.
std::wstring KindOf(const BmpInfo& info) {
  const std::wstring bits = std::to_wstring(info.bitsPerPixel) + L" bits per pixel";
  switch (static_cast<BmpCompression>(info.compression)) {
    case BmpCompression::Rgb: return L"has " + bits;
    case BmpCompression::Rle8:
    case BmpCompression::Rle4: return L"is RLE-compressed, with " + bits;
    case BmpCompression::BitFields: return L"has " + bits + L" with colour masks (bit fields)";
    case BmpCompression::Jpeg: return L"holds a JPEG picture";
    case BmpCompression::Png: return L"holds a PNG picture";
  }
  return L"has " + bits + L" and compression " + std::to_wstring(info.compression);
}

// The colour most of the boxes' pixels have (every other pixel each way is
// looked at): what their text stands on. Nothing when no pixel is inside.
std::optional<Color> CommonestColor(std::string_view bytes, const BmpInfo& info, const std::vector<menu::Box>& boxes) {
  std::map<std::uint32_t, int> counts;
  for (const menu::Box& box : boxes)
    for (int y = box.top; y < box.Bottom(); y += 2)
      for (int x = box.left; x < box.Right(); x += 2)
        if (const std::optional<Color> c = SkinPixel(bytes, info, x, y)) ++counts[static_cast<std::uint32_t>(c->r << 16 | c->g << 8 | c->b)];
  if (counts.empty()) return std::nullopt;
  const auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return Color{static_cast<std::uint8_t>(most->first >> 16), static_cast<std::uint8_t>(most->first >> 8),
               static_cast<std::uint8_t>(most->first)};
}

// What stands behind the glyphs: of the colours behind each button's glyph,
// the one the grey glyph reads worst on.
std::optional<Color> GlyphBackground(std::string_view bytes, const BmpInfo& info, const ShownParts& parts) {
  std::optional<Color> worst;
  for (const menu::Box& glyph : parts.GlyphBoxes()) {
    const std::optional<Color> behind = CommonestColor(bytes, info, {glyph});
    if (behind && (!worst || ContrastRatio(menu::kGlyphInk, *behind) < ContrastRatio(menu::kGlyphInk, *worst)))
      worst = behind;
  }
  return worst;
}

std::wstring Corner(int x, int y) { return std::to_wstring(x) + L"," + std::to_wstring(y); }

void CheckLimeFringe(const std::wstring& skin, std::string_view pixels, const BmpInfo& info, MenuReport& report) {
  const LimeFringe fringe = FindLimeFringe(pixels, info);
  if (fringe.pixels < kLeastFringe) return;
  report.warnings.push_back(
      {"lime-fringe", L"skin " + Quoted(skin) + L": " + std::to_wstring(fringe.pixels) + L" of the " +
                          std::to_wstring(fringe.edge) + L" pixels along the transparent lime are blends of lime and "
                          L"the picture's colours, between " + Corner(fringe.where.left, fringe.where.top) + L" and " +
                          Corner(fringe.where.Right() - 1, fringe.where.Bottom() - 1) +
                          L": the shape's edge was drawn anti-aliased, and a green fringe shows round the menu; draw "
                          L"it without anti-aliasing, so that every pixel is either exactly lime or the picture's own "
                          L"colour"});
}

}  // namespace

FoundKind FindSkin(IFileProbe& probe, const PathMap& paths, const std::wstring& value,
                   std::optional<std::wstring>& here) {
  here = paths.Locate(paths.LauncherFolder() + value).here;
  return here ? probe.Find(*here) : FoundKind::Nothing;
}

// The launcher looks for the skin with its file test, which refuses a file
// dated outside 1980..2107 as it refuses a folder.
const wchar_t* SkinMissingReason(FoundKind found) {
  switch (found) {
    case FoundKind::Folder: return L"is a folder";
    case FoundKind::Nothing: return L"is not in the launcher folder";
    case FoundKind::FileOutsideDates:
      return L"has a last-write date outside 1980..2107, which the launcher's file test refuses";
    case FoundKind::File: break;
  }
  return nullptr;
}

void CheckSkin(IFileProbe& probe, const PathMap& paths, const ProfileText& profile, const ShownParts& parts,
               ITextMeasure& measure, MenuReport& report) {
  const std::wstring value = profile.Value(menu::kApplication, menu::kSkin).value_or(L"");
  if (value.empty()) return;
  SkinReport skin;
  skin.value = value;
  const std::wstring fallback = L": the built-in artwork is shown instead";
  auto warn = [&](const char* code, const std::wstring& why) {
    report.warnings.push_back({code, L"skin " + Quoted(value) + L" " + why + fallback});
  };

  std::optional<std::wstring> here;
  const FoundKind found = FindSkin(probe, paths, value, here);
  std::optional<std::string> bytes;
  if (const wchar_t* missing = SkinMissingReason(found)) {
    warn("skin-missing", missing);
  } else if (bytes = probe.ReadBytes(*here, kReadLimit); !bytes) {
    warn("skin-unreadable", L"cannot be read");
  } else {
    const std::optional<BmpInfo> info = ReadBmpInfo(*bytes);
    if (info) {
      skin.width = info->width;
      skin.height = info->height < 0 && info->height > INT32_MIN ? -info->height : info->height;
    }
    const std::wstring size = Size(skin.width, skin.height);
    switch (JudgeSkin(*bytes)) {
      case SkinVerdict::Usable: skin.usable = true; break;
      case SkinVerdict::NotBmp: warn("skin-not-bmp", L"is not a BMP file"); break;
      case SkinVerdict::NotUncompressed24Bit:
        warn("skin-not-24-bit", KindOf(*info) + L", and only an uncompressed 24-bit bitmap can be used");
        break;
      case SkinVerdict::BadSize: warn("skin-bad-size", L"has no usable size (" + size + L")"); break;
      case SkinVerdict::TooBig:
        warn("skin-too-big", L"is " + size + L" pixels, more than " + std::to_wstring(kMaxSkinSide) + L" a side");
        break;
      case SkinVerdict::Truncated: warn("skin-truncated", L"is cut short: its pixels are not all in the file"); break;
    }
  }
  if (skin.usable) {
    const std::string_view pixels = *bytes;
    const BmpInfo info = *ReadBmpInfo(pixels);
    skin.titleBackground = CommonestColor(pixels, info, {menu::kTitleBox});
    skin.rowBackground = CommonestColor(pixels, info, parts.RowBoxes());
    skin.glyphBackground = GlyphBackground(pixels, info, parts);
    CheckSkinFit(value, skin.width, skin.height, parts, measure, report);
    CheckLimeFringe(value, pixels, info, report);
  }
  report.skin = skin;
}
