// The UI over the real "GamePlay" scene at 1280x720: laying out every widget, a hit test, and
// drawing the main menu through the UI renderer (software GL; run with SDL_VIDEODRIVER=offscreen
// where there is no display).
//   SDL_VIDEODRIVER=offscreen build/default/benches/ui_bench
#include <benchmark/benchmark.h>

#include <string>

#include <epoxy/gl.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/ui_layout.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/ui_render/ui_renderer.h"

namespace {

// The same size as the surface opened in BM_DrawMainMenu, so all three benchmarks work on one
// layout size.
constexpr sw::Vec2 screen{1280.0f, 720.0f};

// The build list is read first because the scene's index is looked up in it. One frame then runs,
// so the work of the scene's first frame stays out of the timings. On false the callers skip their
// benchmark before its loop.
bool openMainMenu(sw::Runtime& runtime) {
    sw::Log::setEcho(false);
    if (!runtime.scenes().readBuild(STEELWING_SCENES_DIR)) return false;
    if (!runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay"))) return false;
    runtime.runFrame();
    return true;
}

void BM_LayoutMainMenu(benchmark::State& state) {
    sw::Runtime runtime;
    if (!openMainMenu(runtime)) return state.SkipWithError("GamePlay did not load");
    std::size_t widgets = 0;
    for (auto _ : state) {
        auto layout = sw::layoutScreen(runtime.scenes(), screen);
        widgets = layout.size();
        benchmark::DoNotOptimize(layout.data());
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_LayoutMainMenu);

void BM_HitTestMainMenu(benchmark::State& state) {
    sw::Runtime runtime;
    if (!openMainMenu(runtime)) return state.SkipWithError("GamePlay did not load");
    // The point is the middle of the width and 10 units off the middle of the height.
    for (auto _ : state) benchmark::DoNotOptimize(sw::hitTest(runtime.scenes(), screen, {640, 370}).reachedWidget());
}
BENCHMARK(BM_HitTestMainMenu);

void BM_DrawMainMenu(benchmark::State& state) {
    sw::Runtime runtime;
    if (!openMainMenu(runtime)) return state.SkipWithError("GamePlay did not load");
    // Declared before the renderer, so it is destroyed after it and outlives it.
    sw::frontend::OffscreenGl gl;
    sw::frontend::UiRenderer renderer;
    std::string error;
    // The renderer is initialised only once the surface has opened; either failure leaves its text
    // in the same string.
    if (!gl.open(1280, 720, error) || !renderer.init(error)) return state.SkipWithError(error.c_str());
    gl.bind();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.draw(runtime, 1280, 720);
        // Waits until the drawing is complete; without it a pass could time only the queueing of
        // commands.
        glFinish();
    }
    // The count of the last draw, not a sum over the passes.
    state.counters["draw_calls"] = static_cast<double>(renderer.lastDrawCalls());
}
BENCHMARK(BM_DrawMainMenu)->Unit(benchmark::kMillisecond);

} // namespace
