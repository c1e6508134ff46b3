#include "check/SkinCheck.h"

#include <algorithm>
#include <climits>
#include <map>

#include "check/Quoted.h"
#include "menu/MenuKeys.h"
#include "menu/MenuLayout.h"
#include "platform/BmpInfo.h"

namespace {

std::wstring Size(int width, int height) { return std::to_wstring(width) + L" x " + std::to_wstring(height); }

std::wstring Corners(const menu::Box& box) {
  return std::to_wstring(box.left) + L"," + std::to_wstring(box.top) + L" to " + std::to_wstring(box.Right()) + L"," +
         std::to_wstring(box.Bottom());
}

// The rows a menu of `count` entries shows, where they stand.
std::vector<menu::Box> ShownRows(std::optional<std::int32_t> count) {
  std::vector<menu::Box> boxes;
  if (!count || *count <= 0) return boxes;
  const int rows = std::min(*count, menu::kRows);
  // Past ten entries the shown rows are spaced as for ten when they would pass the panel.
  const int layout = *count >= menu::kRows && menu::RowsPassPanel(menu::RowTop(menu::kRows, *count)) ? menu::kRows : *count;
  for (int n = 1; n <= rows; ++n)
    boxes.push_back(menu::Box{menu::kRowLeft, menu::RowTop(n, layout), menu::kRowWidth, menu::kRowHeight});
  return boxes;
}

// The parts of the fixed layout that stand outside a picture of this size;
// the rows are the ones a menu of `count` entries shows.
std::vector<std::wstring> OutsideParts(int width, int height, std::optional<std::int32_t> count) {
  auto outside = [&](const menu::Box& box) { return box.Right() > width || box.Bottom() > height; };
  std::vector<std::wstring> parts;
  if (outside(menu::kTitleBox)) parts.push_back(L"the title (" + Corners(menu::kTitleBox) + L")");
  if (outside(menu::kToolBarBox)) parts.push_back(L"the tool bar (" + Corners(menu::kToolBarBox) + L")");
  const std::vector<menu::Box> rows = ShownRows(count);
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (outside(rows[i])) parts.push_back(L"row " + std::to_wstring(i + 1) + L" (" + Corners(rows[i]) + L")");
  return parts;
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

}  // namespace

void CheckSkin(IFileProbe& probe, const PathMap& paths, const ProfileText& profile, MenuReport& report) {
  const std::wstring value = profile.Value(menu::kApplication, menu::kSkin).value_or(L"");
  if (value.empty()) return;
  SkinReport skin;
  skin.value = value;
  const std::wstring fallback = L": the built-in artwork is shown instead";
  auto warn = [&](const char* code, const std::wstring& why) {
    report.warnings.push_back({code, L"skin " + Quoted(value) + L" " + why + fallback});
  };

  // Named relative to the launcher folder and joined to it as plain text.
  const Place place = paths.Locate(paths.LauncherFolder() + value);
  const FoundKind found = place.here ? probe.Find(*place.here) : FoundKind::Nothing;
  std::optional<std::string> bytes;
  if (found == FoundKind::Nothing || found == FoundKind::Folder) {
    warn("skin-missing", found == FoundKind::Folder ? L"is a folder" : L"is not in the launcher folder");
  } else if (bytes = probe.ReadBytes(*place.here, kReadLimit); !bytes) {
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
        warn("skin-not-24-bit", L"is a " + std::to_wstring(info->bitsPerPixel) + L"-bit" +
                                    (info->compression != 0 ? L" compressed" : L"") +
                                    L" bitmap, not an uncompressed 24-bit one");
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
    skin.rowBackground = CommonestColor(pixels, info, ShownRows(report.count));
    const std::vector<std::wstring> parts = OutsideParts(skin.width, skin.height, report.count);
    std::wstring list;
    for (const std::wstring& part : parts) list += (list.empty() ? L"" : L", ") + part;
    if (!parts.empty())
      report.warnings.push_back({"skin-too-small", L"skin " + Quoted(value) + L" is " + Size(skin.width, skin.height) +
                                                       L" pixels: the window takes its size, so " + list +
                                                       (parts.size() == 1 ? L" stands" : L" stand") +
                                                       L" outside the picture and cannot be seen"});
  }
  report.skin = skin;
}
