// Unpacking the built-in artwork, which launcher.exe does before its first
// frame: the time it adds to the start-up.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PackedSkin.h"

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_UnpackBuiltInSkin(benchmark::State& state) {
  const std::string packed = ReadFile(LAUNCHER_PACKED_SKIN);
  const auto size = ReadPackedSkinSize(packed);
  if (!size) {
    state.SkipWithError("cannot read " LAUNCHER_PACKED_SKIN);
    return;
  }
  std::vector<std::uint8_t> pixels(SkinStride(size->width) * static_cast<std::size_t>(size->height));
  for (auto _ : state) {
    if (!UnpackSkin(packed, pixels)) {
      state.SkipWithError("the packed skin does not unpack");
      return;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(pixels.size()));
}
BENCHMARK(BM_UnpackBuiltInSkin)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
