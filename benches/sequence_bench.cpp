// 10,000 pending timed waits, of which 10 end in the measured frame: the frame should cost about
// what 10 resumes cost, not what 10,000 checks would.
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

class Sleeper final : public sw::Component {
public:
    sw::Sequence sleep(float seconds) {
        for (;;) co_await sw::wait(seconds);
    }
    SW_COMPONENT(Sleeper)
};

// `due` sequences wake every frame; the rest wait far beyond the run.
void runWithWaits(benchmark::State& state, int waiting, int due) {
    sw::Log::setEcho(false);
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

} // namespace
