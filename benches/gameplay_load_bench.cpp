// The reload of "GamePlay" that every screen change of the robot mode runs, and its first load
// in a run (the file read and checked), with the game's own components.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "benches/bench_support.h"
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

void BM_FirstLoadOfGamePlay(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    const int index = gamePlayIndex(runtime, state);
    for (auto _ : state) {
        state.PauseTiming();
        runtime.scenes().unloadAll();
        sw::SceneLoader::forgetParsedFiles();
        state.ResumeTiming();
        if (!runtime.scenes().loadNow(index)) state.SkipWithError("GamePlay did not load");
    }
}
BENCHMARK(BM_FirstLoadOfGamePlay)->Unit(benchmark::kMillisecond);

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
