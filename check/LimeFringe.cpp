#include "check/LimeFringe.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Color.h"

namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb Minus(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
int Dot(const Rgb& a, const Rgb& b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

// Within this distance of lime a pixel looks lime-green whatever lies beyond.
constexpr int kNearLime = 96;
// A pixel beyond the edge pixel that is this close to lime tells nothing.
constexpr int kLeastContrastBeyond = 60;
// How far along the way from the pixel beyond towards lime a blend lies, and
// how far off that way it may be (anti-aliasing rounds each channel).
constexpr double kLeastShare = 0.15, kMostShare = 0.98;
constexpr double kMostOffLine = 24;

// Whether `edge`, next to lime, lies between lime and `beyond`, the pixel
// on its other side: a share of lime mixed into the picture's colour.
bool Blended(const Color& edge, const Color& beyond) {
  const Rgb towardLime = Minus(colors::Lime, beyond), seen = Minus(edge, beyond);
  const int length = Dot(towardLime, towardLime);
  if (length < kLeastContrastBeyond * kLeastContrastBeyond) return false;
  const double share = static_cast<double>(Dot(seen, towardLime)) / length;
  if (share < kLeastShare || share > kMostShare) return false;
  const double r = seen.r - share * towardLime.r, g = seen.g - share * towardLime.g, b = seen.b - share * towardLime.b;
  return r * r + g * g + b * b <= kMostOffLine * kMostOffLine;
}

bool NearLime(const Color& c) {
  const Rgb off = Minus(c, colors::Lime);
  return Dot(off, off) <= kNearLime * kNearLime;
}

}  // namespace

LimeFringe FindLimeFringe(std::string_view bytes, const BmpInfo& info) {
  const int width = info.width, height = info.height < 0 ? -info.height : info.height;
  // The picture once, top row first, each pixel packed and lime as 0 with a
  // lime border all round, so that the scan below, which looks at every
  // pixel and its four neighbours, compares numbers only.
  constexpr std::uint32_t kLime = 0;
  const int across = width + 2;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(across) * (height + 2), kLime);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = reinterpret_cast<const unsigned char*>(bytes.data()) + info.pixelOffset +
                               stride * static_cast<std::size_t>(info.height < 0 ? y : height - 1 - y);
    std::uint32_t* out = &pixels[static_cast<std::size_t>(y + 1) * across + 1];
    for (int x = 0; x < width; ++x, row += 3) {
      const std::uint32_t rgb = std::uint32_t{row[2]} << 16 | std::uint32_t{row[1]} << 8 | row[0];
      out[x] = rgb == 0x00FF00 ? kLime : rgb | 0x1000000;
    }
  }
  const auto color = [](std::uint32_t p) {
    return Color{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
  };

  LimeFringe fringe;
  int left = width, top = height, right = -1, bottom = -1;
  const std::ptrdiff_t steps[4] = {1, -1, across, -across};
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* line = &pixels[static_cast<std::size_t>(y + 1) * across + 1];
    for (int x = 0; x < width; ++x) {
      const std::uint32_t* pixel = line + x;
      if (*pixel == kLime || (pixel[-1] && pixel[1] && pixel[-across] && pixel[across])) continue;
      ++fringe.edge;
      bool blended = NearLime(color(*pixel));
      for (int i = 0; i < 4 && !blended; ++i) {
        // The lime on one side, the pixel beyond on the other (the border is lime).
        const std::uint32_t beyond = pixel[steps[i]];
        blended = pixel[-steps[i]] == kLime && beyond != kLime && Blended(color(*pixel), color(beyond));
      }
      if (!blended) continue;
      ++fringe.pixels;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  if (fringe.pixels) fringe.where = menu::Box{left, top, right - left + 1, bottom - top + 1};
  return fringe;
}
