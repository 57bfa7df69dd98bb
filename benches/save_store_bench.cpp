// Cost of save-store calls made every frame, against a real file.
// Run with --benchmark_repetitions=10 --benchmark_report_aggregates_only=true for medians.
#include "engine/save_store.h"

#include "engine/log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A save file in a folder of its own, removed again at the end of the run.
class ScratchSave {
public:
    ScratchSave() : dir_(uniqueFolder()) {
        sw::Log::setEcho(false);
        store_.emplace(dir_ / "save.db");
    }
    ~ScratchSave() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    sw::SaveStore& store() { return *store_; }

private:
    static fs::path uniqueFolder() {
        static std::atomic<int> counter{0};
        return fs::temp_directory_path() /
               ("steelwing-save-bench-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    }

    fs::path dir_;
    std::optional<sw::SaveStore> store_;
};

void BM_SetFloatChanging(benchmark::State& state) {
    ScratchSave save;
    float value = 0.0f;
    for (auto _ : state) {
        value += 0.25f;
        save.store().setFloat("player.fuel", value);
    }
}
BENCHMARK(BM_SetFloatChanging);

// The same value every frame: still written, so this shows what skipping would save.
void BM_SetFloatUnchanged(benchmark::State& state) {
    ScratchSave save;
    for (auto _ : state) save.store().setFloat("player.fuel", 0.5f);
}
BENCHMARK(BM_SetFloatUnchanged);

void BM_SetInt(benchmark::State& state) {
    ScratchSave save;
    int32_t value = 0;
    for (auto _ : state) save.store().setInt("player.coins", ++value);
}
BENCHMARK(BM_SetInt);

// Per-write times across several log checkpoints (one per ~1000 writes, which syncs the file):
// the median above hides these, but a slow one costs a frame.
void BM_SetFloatTail(benchmark::State& state) {
    ScratchSave save;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    float value = 0.0f;
    for (auto _ : state) {
        value += 0.25f;
        const auto start = std::chrono::steady_clock::now();
        save.store().setFloat("player.fuel", value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double fraction) {
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_SetFloatTail)->Iterations(10000);

void BM_GetFloat(benchmark::State& state) {
    ScratchSave save;
    save.store().setFloat("player.fuel", 0.5f);
    for (auto _ : state) benchmark::DoNotOptimize(save.store().getFloat("player.fuel"));
}
BENCHMARK(BM_GetFloat);

} // namespace
