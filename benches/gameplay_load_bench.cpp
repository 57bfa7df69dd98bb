// The reload of "GamePlay" that every screen change of the robot mode runs, and its first load
// in a run (the file read and checked), with the game's own components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "benches/bench_support.h"
#include "engine/cooked_scene.h"
#include "engine/json_document.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"

namespace {

int gamePlayIndex(sw::Runtime& runtime, benchmark::State& state) {
    if (!runtime.scenes().readBuild(STEELWING_DATA_DIR)) state.SkipWithError("the build list did not load");
    return runtime.scenes().buildIndexOf("GamePlay");
}

void BM_ReloadGamePlay(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    const int index = gamePlayIndex(runtime, state);
    runtime.scenes().loadNow(index);
    for (auto _ : state)
        if (!runtime.scenes().loadNow(index)) state.SkipWithError("GamePlay did not load");
}
BENCHMARK(BM_ReloadGamePlay)->Unit(benchmark::kMillisecond);

// "GamePlay" cooked as the build cooks it (engine/cooked_scene.h), into a folder of the bench's
// own that the loader then reads cooked scenes from.
void cookGamePlay(sw::Runtime& runtime, benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "steelwing_bench_cooked";
    std::filesystem::create_directories(dir);
    const std::filesystem::path scene = std::filesystem::path(STEELWING_DATA_DIR) / "gameplay.scene.json";
    std::vector<std::string> errors;
    if (!sw::CookedScene::cook(scene, sw::CookedScene::fileFor(scene, dir), &runtime.scenes().sharedAssets(), errors))
        state.SkipWithError("GamePlay did not cook");
    sw::CookedScene::setDirectory(dir);
}

// First loads of "GamePlay": each unloads everything and forgets the compiled files first.
void firstLoads(benchmark::State& state, bool cooked) {
    bench::quiet();
    sw::Runtime runtime;
    const int index = gamePlayIndex(runtime, state);
    if (cooked) cookGamePlay(runtime, state);
    for (auto _ : state) {
        state.PauseTiming();
        runtime.scenes().unloadAll();
        sw::SceneLoader::forgetParsedFiles();
        state.ResumeTiming();
        if (!runtime.scenes().loadNow(index)) state.SkipWithError("GamePlay did not load");
    }
    sw::CookedScene::setDirectory({});
}

// What the game does: the first load reads the scene cooked.
void BM_FirstLoadOfGamePlay(benchmark::State& state) { firstLoads(state, true); }
BENCHMARK(BM_FirstLoadOfGamePlay)->Unit(benchmark::kMillisecond);

// The same from the scene's text: the file parsed, checked and built.
void BM_FirstLoadOfGamePlayFromText(benchmark::State& state) { firstLoads(state, false); }
BENCHMARK(BM_FirstLoadOfGamePlayFromText)->Unit(benchmark::kMillisecond);

// The parse alone, the first step of a first load: the file's text read into a document.
void BM_ReadGamePlayDocument(benchmark::State& state) {
    std::ifstream in(std::string(STEELWING_DATA_DIR) + "/gameplay.scene.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::vector<std::string> errors;
    for (auto _ : state) {
        std::optional<sw::JsonDocument> document = sw::JsonDocument::read(source, "gameplay.scene.json", errors);
        if (!document) state.SkipWithError("the scene file did not read");
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ReadGamePlayDocument)->Unit(benchmark::kMillisecond);

} // namespace
