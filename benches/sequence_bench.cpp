// Timed waits: a frame costs what its due resumes cost, however many are waiting; and many
// delayed calls of one owner ending in the same frame cost what their resumes cost.
#include <benchmark/benchmark.h>

#include "benches/bench_support.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

class Sleeper final : public sw::Component {
public:
    int woken = 0;
    sw::Sequence sleep(float seconds) {
        for (;;) co_await sw::wait(seconds);
    }
    SW_COMPONENT(Sleeper)
};

// `due` sequences wake every frame; the rest wait far beyond the run.
void runWithWaits(benchmark::State& state, int waiting, int due) {
    bench::quiet();
    sw::Runtime runtime;
    auto* owner = sw::GameObject::create("sleepers")->addComponent<Sleeper>();
    for (int i = 0; i < waiting; ++i) owner->startSequence(owner->sleep(1.0e6f));
    for (int i = 0; i < due; ++i) owner->startSequence(owner->sleep(0.001f));
    runtime.runFrame();
    for (auto _ : state) runtime.runFrame();
    state.counters["pending"] = static_cast<double>(runtime.sequences().pendingCount());
}

void BM_FrameWith10000WaitsOf10Due(benchmark::State& state) { runWithWaits(state, 10000, 10); }
void BM_FrameWith10WaitsOf10Due(benchmark::State& state) { runWithWaits(state, 0, 10); }
void BM_FrameWith10000WaitsNoneDue(benchmark::State& state) { runWithWaits(state, 10000, 0); }
BENCHMARK(BM_FrameWith10000WaitsOf10Due);
BENCHMARK(BM_FrameWith10WaitsOf10Due);
BENCHMARK(BM_FrameWith10000WaitsNoneDue);

// N delayed calls of one owner, all ending in the measured frame.
void BM_TimedCallsEndingInOneFrame(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    auto* owner = sw::GameObject::create("caller")->addComponent<Sleeper>();
    runtime.runFrame();
    for (auto _ : state) {
        state.PauseTiming();
        for (int64_t i = 0; i < state.range(0); ++i) owner->callAfter(0.001f, [owner] { ++owner->woken; });
        state.ResumeTiming();
        runtime.runFrame();
    }
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_TimedCallsEndingInOneFrame)->Apply([](auto* b) { bench::tenfoldSizes(b, 300); })
    ->Unit(benchmark::kMicrosecond);

} // namespace
