// The 3D world's frame at 1280x720 under software GL: the robot mode's level 5 (index 4) of
// "GamePlay" as it plays, one game frame between draws. Run as the bar is set:
//   LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen taskset -c 0,1 build/release/benches/render_bench
// It reports the median draw (glFinish included, so the software rasteriser's work counts), the
// median CPU time of the draw over all threads, and the draw calls a frame; the game's own frame
// is stepped outside the timing.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/render/scene_renderer.h"
#include "state/game_constants.h"

namespace {

constexpr int width = 1280, height = 720;
constexpr int busiestLevel = 4; // "level 5" to a player

sw::RuntimeOptions screenOptions() {
    sw::RuntimeOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// CPU time of every thread of the process (the rasteriser's threads too): what a draw costs
// whatever else the machine is doing; divided by the threads, it is the frame on idle cores.
double processCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times each draw of the benchmark's loop (`stepGame` runs untimed before it) and reports the
// median and what the last frame drew.
template <class StepGame>
void timeDraws(benchmark::State& state, sw::Runtime& runtime, StepGame stepGame) {
    sw::frontend::OffscreenGl gl;
    sw::frontend::SceneRenderer renderer;
    std::string error;
    if (!gl.open(width, height, error) || !renderer.init(error)) return state.SkipWithError(error.c_str());
    std::vector<double> milliseconds, cpuMilliseconds;
    for (auto _ : state) {
        state.PauseTiming();
        stepGame();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuMilliseconds();
        gl.bind();
        renderer.draw(runtime, width, height);
        glFinish();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuMilliseconds.push_back(processCpuMilliseconds() - cpuStart);
    }
    state.counters["median_ms"] = median(milliseconds);
    state.counters["cpu_ms"] = median(cpuMilliseconds);
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer.lastFrame().instances);
    state.counters["particles"] = static_cast<double>(renderer.lastFrame().particles);
}

void BM_RenderGamePlayLevel5(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime(screenOptions());
    if (!runtime.scenes().readBuild(STEELWING_SCENES_DIR)) return state.SkipWithError("the build list does not read");
    steelwing::GameConstants::PlayLevel = true;
    steelwing::GameConstants::currentLevel = busiestLevel;
    if (!runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")))
        return state.SkipWithError("GamePlay does not load");
    for (int i = 0; i < 180; ++i) runtime.runFrame(); // into the level
    timeDraws(state, runtime, [&runtime] { runtime.runFrame(); });
    steelwing::GameConstants::resetForTests();
}
BENCHMARK(BM_RenderGamePlayLevel5)->Unit(benchmark::kMillisecond)->Iterations(300);

// The flying mode's island: level 0 on the first bike, the town round the main street ahead.
void BM_RenderFlyingLevel0(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime(screenOptions());
    if (!runtime.scenes().readBuild(STEELWING_SCENES_DIR)) return state.SkipWithError("the build list does not read");
    if (!runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlayFlyingCF")))
        return state.SkipWithError("GamePlayFlyingCF does not load");
    for (int i = 0; i < 60; ++i) runtime.runFrame(); // the level is up
    timeDraws(state, runtime, [&runtime] { runtime.runFrame(); });
    steelwing::GameConstants::resetForTests();
}
BENCHMARK(BM_RenderFlyingLevel0)->Unit(benchmark::kMillisecond)->Iterations(300);

// The machine's yardstick: 1,000 lit boxes on a ground, the load window-facts.md measured
// (about 6.6 ms on two idle cores), so a figure above can be read against how busy the machine is.
void thousandBoxes() {
    auto paint = std::make_shared<sw::Material>("Paint");
    for (int i = 0; i < 1000; ++i) {
        sw::GameObject* box = sw::GameObject::create("Box");
        box->transform().setPosition({static_cast<float>(i % 40) * 2.0f - 40.0f, 0, static_cast<float>(i / 40) * 2.0f + 5.0f});
        box->addComponent<sw::MeshRenderer>()->material = paint;
    }
    sw::GameObject* ground = sw::GameObject::create("Ground");
    ground->transform().setPosition({0, -1, 0});
    ground->transform().setLocalScale({400, 1, 400});
    ground->addComponent<sw::MeshRenderer>();
    sw::GameObject* eye = sw::GameObject::create("Eye");
    eye->setTag(sw::Camera::mainCameraTag);
    eye->transform().setPosition({0, 20, -20});
    eye->transform().lookAt({0, 0, 25});
    eye->addComponent<sw::Camera>();
}
void BM_RenderThousandBoxes(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime(screenOptions());
    thousandBoxes();
    timeDraws(state, runtime, [] {});
}
BENCHMARK(BM_RenderThousandBoxes)->Unit(benchmark::kMillisecond)->Iterations(300);

// The same with forty explosions going off in front (40 glowing particles each, 1,600 in all, in
// one draw): what the effects add to a frame, read against the boxes alone.
void BM_RenderThousandBoxesAndExplosions(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime(screenOptions());
    thousandBoxes();
    for (int i = 0; i < 40; ++i) {
        sw::GameObject* blast = sw::GameObject::create("Blast");
        blast->setActive(false);
        blast->transform().setPosition({static_cast<float>(i % 8) * 6.0f - 21.0f, 2, static_cast<float>(i / 8) * 8.0f + 10.0f});
        auto* particles = blast->addComponent<sw::ParticleSystem>();
        particles->burst = 40;
        particles->rate = 0;
        particles->lifetime = 1000; // lasts the whole run
        particles->speed = 0.005f;
        particles->spread = 1;
        particles->startSize = particles->endSize = 2;
        particles->additive = true;
        blast->setActive(true);
    }
    timeDraws(state, runtime, [] {});
}
BENCHMARK(BM_RenderThousandBoxesAndExplosions)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
