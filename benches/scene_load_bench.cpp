// Loading a scene of 1,000 objects from its file, and loading it again over itself.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

// 100 panels of 9 children each (1,000 objects), each with an image or a text, and a reference.
std::filesystem::path writeScene() {
    auto path = std::filesystem::temp_directory_path() / ("steelwing-bench-" + std::to_string(getpid()) + ".json");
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

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    sw::Log::setEcho(false);
    const auto path = writeScene();
    sw::Runtime runtime;
    for (auto _ : state) {
        if (!runtime.scenes().loadFile("Bench", path)) state.SkipWithError("the scene did not load");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

} // namespace
