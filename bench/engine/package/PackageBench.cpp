// Opening and verifying a 20 MB asset package, next to a plain SHA-256 of the
// same file for scale. The package is built once in the temporary folder.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/crypto/Crypto.h"
#include "engine/data/package/Package.h"

namespace {

namespace fs = std::filesystem;

// 190 incompressible entries (like pictures) and 20 text entries of 100 KB.
const fs::path& PackagePath() {
  static const fs::path path = [] {
    fs::path p = fs::temp_directory_path() / "velmora-bench-package.zip";
    std::mt19937 rng(42);
    engine::PackageBuilder builder;
    for (int i = 0; i < 210; ++i) {
      engine::PackageBytes data(100 * 1024);
      if (i < 190) {
        for (auto& b : data) b = static_cast<std::uint8_t>(rng());
      } else {
        static const char kWords[] = "{\"name\": \"RongLua\", \"frame\": 12, \"x\": 0.5}, ";
        for (std::size_t k = 0; k < data.size(); ++k) {
          data[k] = static_cast<std::uint8_t>(k % 7 == 0 ? '0' + rng() % 10 : kWords[k % 45]);
        }
      }
      builder.AddBytes("GameData/Dragon/entry" + std::to_string(i) + ".bin", std::move(data));
    }
    if (!builder.WriteFile(p).ok()) std::abort();
    std::printf("package file: %s (%ju bytes)\n", p.c_str(), fs::file_size(p));
    return p;
  }();
  return path;
}

void BM_OpenAndVerifyPackage(benchmark::State& state) {
  const fs::path& path = PackagePath();
  for (auto _ : state) {
    auto package = engine::Package::OpenFile(path);
    if (!package.ok()) state.SkipWithError(package.error().c_str());
    benchmark::DoNotOptimize(package);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_OpenAndVerifyPackage)->Unit(benchmark::kMillisecond);

void BM_Sha256OfFile(benchmark::State& state) {
  const fs::path& path = PackagePath();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(engine::crypto::Sha256(bytes.data(), bytes.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_Sha256OfFile)->Unit(benchmark::kMillisecond);

}  // namespace

// The package file keeps its fixed name in the temporary folder (rewritten by
// every run) so that `sha256sum` can be timed on the same bytes.
