// The start's read of the build's shared asset files (scenes/build.json's "assets"): from their
// cooked forms, as the game reads them, and from their text.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "benches/bench_support.h"
#include "engine/cooked_asset_file.h"
#include "engine/cooked_scene.h"
#include "engine/runtime.h"

namespace {

// Every shared file cooked as the build cooks it, into a folder of the bench's own.
std::filesystem::path cookSharedFiles(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "steelwing_bench_cooked_assets";
    std::filesystem::create_directories(dir);
    const std::vector<std::filesystem::path> files = sw::CookedAssetFile::filesOfBuild(STEELWING_DATA_DIR);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<std::string> errors;
        if (!sw::CookedAssetFile::cook(files, i, sw::CookedScene::fileFor(files[i], dir), errors))
            state.SkipWithError("a shared asset file did not cook");
    }
    return dir;
}

// Each read on a scene manager of its own, so each starts from an empty shared library.
void readBuilds(benchmark::State& state, bool cooked) {
    bench::quiet();
    sw::Runtime runtime;
    if (cooked) sw::CookedScene::setDirectory(cookSharedFiles(state));
    for (auto _ : state) {
        sw::SceneManager scenes;
        if (!scenes.readBuild(STEELWING_DATA_DIR)) state.SkipWithError("the build list did not read");
        benchmark::DoNotOptimize(scenes.sharedAssets().size());
    }
    sw::CookedScene::setDirectory({});
}

void BM_ReadBuildSharedAssets(benchmark::State& state) { readBuilds(state, true); }
BENCHMARK(BM_ReadBuildSharedAssets)->Unit(benchmark::kMillisecond);

void BM_ReadBuildSharedAssetsFromText(benchmark::State& state) { readBuilds(state, false); }
BENCHMARK(BM_ReadBuildSharedAssetsFromText)->Unit(benchmark::kMillisecond);

} // namespace
