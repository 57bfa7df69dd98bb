// Loading scenes from their files: a scene of 1,000 objects loaded again over itself (a copy of
// the compiled file), and N objects that each refer to another by path (compiled each time, so
// the references are resolved each time).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "benches/bench_support.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"

namespace {

class Pointer final : public sw::Component {
public:
    sw::Handle<sw::GameObject> target;
    SW_COMPONENT(Pointer, SW_FIELD(target))
};
SW_REGISTER_COMPONENT(Pointer)

// Page faults of the process so far: a load that takes its memory fresh from the system pays one
// for every page it touches first.
double pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

std::filesystem::path scratchFile(const std::string& what) {
    return std::filesystem::temp_directory_path() /
           ("steelwing-bench-" + what + "-" + std::to_string(getpid()) + ".json");
}

// 100 panels of 9 children each (1,000 objects), each with an image or a text.
std::filesystem::path writePanels() {
    auto path = scratchFile("panels");
    std::ofstream out(path);
    out << "{\"objects\": [";
    for (int p = 0; p < 100; ++p) {
        out << (p ? "," : "") << "{\"name\": \"Panel" << p << "\", \"position\": [" << p << ", 0, 0], \"children\": [";
        for (int c = 0; c < 9; ++c) {
            out << (c ? "," : "") << "{\"name\": \"Item" << c << "\", \"components\": [";
            if (c % 2) out << "{\"type\": \"Text\", \"text\": \"item " << c << "\"}";
            else out << "{\"type\": \"Image\", \"fillAmount\": 0.5, \"color\": [1, 0.5, 0.25, 1]}";
            out << "]}";
        }
        out << "]}";
    }
    out << "]}";
    return path;
}

// `count` roots, each pointing at the next one by its path.
std::filesystem::path writePointers(int64_t count) {
    auto path = scratchFile("pointers-" + std::to_string(count));
    std::ofstream out(path);
    out << "{\"objects\": [";
    for (int64_t i = 0; i < count; ++i)
        out << (i ? "," : "") << "{\"name\": \"Item" << i << "\", \"components\": [{\"type\": \"Pointer\", \"target\": \"Item"
            << (i + 1) % count << "\"}]}";
    out << "]}";
    return path;
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    bench::quiet();
    const auto path = writePanels();
    sw::Runtime runtime;
    for (auto _ : state) {
        if (!runtime.scenes().loadFile("Bench", path)) state.SkipWithError("the scene did not load");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadObjectsWithAPathReferenceEach(benchmark::State& state) {
    bench::quiet();
    const auto path = writePointers(state.range(0));
    sw::Runtime runtime;
    double faults = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sw::SceneLoader::forgetParsedFiles();
        const double before = pageFaults();
        state.ResumeTiming();
        if (!runtime.scenes().loadFile("Bench", path)) state.SkipWithError("the scene did not load");
        faults += pageFaults() - before;
    }
    std::filesystem::remove(path);
    bench::perItem(state, state.range(0));
    state.counters["faults_per_load"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadObjectsWithAPathReferenceEach)->Apply([](auto* b) { bench::tenfoldSizes(b, 1000); })
    ->Unit(benchmark::kMillisecond);

} // namespace
