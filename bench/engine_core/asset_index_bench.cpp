/*
 * Measures building an AssetIndex over a directory tree and looking up one name in it. Two
 * benchmarks build a new index in each iteration, one over the game's assets and one over a
 * generated temporary tree; the third builds its index once and times only the lookup.
 */
#include "engine/assets/asset_index.hpp"
#include "engine/core/log.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace brindle {
namespace {

namespace fs = std::filesystem;

// The game's own resources, indexed once at start-up.
void BM_AssetIndexBuildGameAssets(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const fs::path root = fs::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    // Kept outside the loop so that the size of the last index is still there for the counter.
    std::size_t keys = 0;
    for (auto _ : state) {
        AssetIndex index(root);
        keys = index.Size();
        benchmark::DoNotOptimize(keys);
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_AssetIndexBuildGameAssets)->Unit(benchmark::kMicrosecond);

// A tree of the size a finished game reaches: 40 folders of 50 files.
void BM_AssetIndexBuild2000Files(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("brindle-bench-assets-" + std::to_string(::getpid()));
    for (int d = 0; d < 40; ++d) {
        const fs::path folder = root / ("Folder" + std::to_string(d)) / "Sub";
        fs::create_directories(folder);
        // The stream is a temporary, closed at the end of the statement, so each file is complete
        // before indexing starts.
        for (int f = 0; f < 50; ++f) std::ofstream(folder / ("Resource" + std::to_string(f) + ".json")) << "{}";
    }
    for (auto _ : state) {
        AssetIndex index(root);
        benchmark::DoNotOptimize(index.Size());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_AssetIndexBuild2000Files)->Unit(benchmark::kMillisecond);

// One lookup by a name from data (normalisation included).
void BM_AssetIndexFind(benchmark::State& state) {
    const AssetIndex index(fs::path(BRINDLEMARK_SOURCE_DIR) / "tests" / "fixtures" / "assets");
    // The escaped backslash is a single one in the string, so the lookup has a separator to
    // normalise.
    for (auto _ : state) benchmark::DoNotOptimize(index.Find("Sprites\\Gate"));
}
BENCHMARK(BM_AssetIndexFind);

}  // namespace
}  // namespace brindle
