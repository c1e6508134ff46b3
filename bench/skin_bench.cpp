// Unpacking the built-in artwork, which launcher.exe does before its first
// frame: the time it adds to the start-up; and, to choose the inflater, the
// inflate of its stored rows alone with zlib (the one the launcher links)
// beside libdeflate when it is installed (libdeflate-dev).
#include <benchmark/benchmark.h>
#include <zlib.h>
#if defined(LAUNCHER_BENCH_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PackedSkin.h"

namespace {

constexpr std::size_t kHeaderSize = 12;  // "SKZ2", width, height; the map of repeated rows follows

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Packed {
  Packed() : bytes(ReadFile(LAUNCHER_PACKED_SKIN)) {
    if (const auto size = ReadPackedSkinSize(bytes)) {
      pixels.resize(SkinStride(size->width) * static_cast<std::size_t>(size->height));
      stream = kHeaderSize + (static_cast<std::size_t>(size->height) + 7) / 8;
    }
  }
  bool ok() const { return !pixels.empty(); }
  std::string bytes;
  std::vector<std::uint8_t> pixels;
  std::size_t stream = 0;  // where the zlib stream starts
};

void BM_UnpackBuiltInSkin(benchmark::State& state) {
  Packed packed;
  if (!packed.ok()) return state.SkipWithError("cannot read " LAUNCHER_PACKED_SKIN);
  for (auto _ : state) {
    if (!UnpackSkin(packed.bytes, packed.pixels)) return state.SkipWithError("the packed skin does not unpack");
    benchmark::DoNotOptimize(packed.pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(packed.pixels.size()));
}
BENCHMARK(BM_UnpackBuiltInSkin)->Unit(benchmark::kMillisecond);

// The zlib stream alone, inflated in one call.
void BM_InflateZlib(benchmark::State& state) {
  Packed packed;
  if (!packed.ok()) return state.SkipWithError("cannot read " LAUNCHER_PACKED_SKIN);
  const auto* in = reinterpret_cast<const Bytef*>(packed.bytes.data() + packed.stream);
  const uLong inSize = static_cast<uLong>(packed.bytes.size() - packed.stream);
  for (auto _ : state) {
    uLongf outSize = static_cast<uLongf>(packed.pixels.size());
    if (uncompress(packed.pixels.data(), &outSize, in, inSize) != Z_OK) return state.SkipWithError("zlib failed");
    benchmark::DoNotOptimize(packed.pixels.data());
  }
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

#if defined(LAUNCHER_BENCH_LIBDEFLATE)
void BM_InflateLibdeflate(benchmark::State& state) {
  Packed packed;
  if (!packed.ok()) return state.SkipWithError("cannot read " LAUNCHER_PACKED_SKIN);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    std::size_t out = 0;
    if (libdeflate_zlib_decompress(d, packed.bytes.data() + packed.stream, packed.bytes.size() - packed.stream,
                                   packed.pixels.data(), packed.pixels.size(), &out) != LIBDEFLATE_SUCCESS) {
      libdeflate_free_decompressor(d);
      return state.SkipWithError("libdeflate failed");
    }
    benchmark::DoNotOptimize(packed.pixels.data());
  }
  libdeflate_free_decompressor(d);
}
BENCHMARK(BM_InflateLibdeflate)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
