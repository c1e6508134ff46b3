#include "check/LimeFringe.h"

#include <algorithm>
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
  // The picture once, row by row: every pixel is looked at with its four neighbours.
  std::vector<Color> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = SkinPixel(bytes, info, x, y).value_or(colors::Lime);
  const auto at = [&](int x, int y) -> const Color* {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return &pixels[static_cast<std::size_t>(y) * width + x];
  };

  LimeFringe fringe;
  int left = width, top = height, right = -1, bottom = -1;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Color& pixel = *at(x, y);
      if (pixel == colors::Lime) continue;
      bool onEdge = false, blended = false;
      for (const auto& step : kSteps) {
        const Color* lime = at(x - step[0], y - step[1]);
        if (!lime || *lime != colors::Lime) continue;
        onEdge = true;
        const Color* beyond = at(x + step[0], y + step[1]);
        if (NearLime(pixel) || (beyond && *beyond != colors::Lime && Blended(pixel, *beyond))) {
          blended = true;
          break;
        }
      }
      fringe.edge += onEdge;
      if (!blended) continue;
      ++fringe.pixels;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  }
  if (fringe.pixels) fringe.where = menu::Box{left, top, right - left + 1, bottom - top + 1};
  return fringe;
}
