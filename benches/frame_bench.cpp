// One frame of a scene with 1,000 active objects, each with a component that has a frame step (all
// awake, or nine in ten asleep), next to the bare loop of 1,000 virtual calls it cannot beat, and
// the fixed cost of an empty frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "benches/bench_support.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

class Spinner final : public sw::Component {
public:
    float angle = 0.0f;
    void onFrame() override { angle += 1.0f; }
    SW_COMPONENT(Spinner, SW_FIELD(angle))
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    for (int i = 0; i < 1000; ++i) sw::GameObject::create("spinner")->addComponent<Spinner>();
    runtime.runFrame(); // starts them
    for (auto _ : state) runtime.runFrame();
}
BENCHMARK(BM_FrameOf1000Objects);

// The same 1,000, of which nine in ten have nothing to do and sleep (as an animation that plays
// nothing or a silent sound source does): the frame calls only the hundred awake.
class Dozer final : public sw::Component {
public:
    float angle = 0.0f;
    bool idle = false;
    void onFrame() override {
        if (idle) return sleepFrameSteps();
        angle += 1.0f;
    }
    SW_COMPONENT(Dozer, SW_FIELD(angle), SW_FIELD(idle))
};

void BM_FrameOf1000ObjectsMostlyAsleep(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    for (int i = 0; i < 1000; ++i) sw::GameObject::create("dozer")->addComponent<Dozer>()->idle = i % 10 != 0;
    runtime.runFrame(); // starts them
    runtime.runFrame(); // the idle ones go to sleep
    for (auto _ : state) runtime.runFrame();
}
BENCHMARK(BM_FrameOf1000ObjectsMostlyAsleep);

// What a frame costs around its phases: the runtime's fixed work with nothing in the scene.
void BM_FrameOfEmptyScene(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    runtime.runFrame();
    for (auto _ : state) runtime.runFrame();
}
BENCHMARK(BM_FrameOfEmptyScene);

} // namespace

// The floor: the same 1,000 frame steps called through a list of pointers, each a real virtual
// call. The hierarchy has two overrides and is not in an anonymous namespace, so the compiler
// cannot prove (or guess) the one target and turn the loop into inline adds, which no loop over
// components of many types could match.
namespace bench_floor {

struct Stepper {
    virtual ~Stepper() = default;
    virtual void step() = 0;
};
struct Spin : Stepper {
    float angle = 0.0f;
    void step() override { angle += 1.0f; }
};
struct Drift : Stepper {
    float offset = 0.0f;
    void step() override { offset -= 1.0f; }
};
Drift drift; // the second override, so the call stays indirect

} // namespace bench_floor

namespace {

void BM_BareLoopOf1000VirtualCalls(benchmark::State& state) {
    using namespace bench_floor;
    std::vector<std::unique_ptr<Stepper>> owned;
    std::vector<Stepper*> list;
    for (int i = 0; i < 1000; ++i) {
        owned.push_back(std::make_unique<Spin>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (Stepper* s : list) s->step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopOf1000VirtualCalls);

// For comparison: the loop as it was first written, whose one final type in an anonymous
// namespace lets the compiler drop the virtual call and inline the step (no call at all).
struct InlinedStepper {
    virtual ~InlinedStepper() = default;
    virtual void step() = 0;
};
struct InlinedSpin final : InlinedStepper {
    float angle = 0.0f;
    void step() override { angle += 1.0f; }
};

void BM_BareLoopOf1000InlinedSteps(benchmark::State& state) {
    std::vector<std::unique_ptr<InlinedStepper>> owned;
    std::vector<InlinedStepper*> list;
    for (int i = 0; i < 1000; ++i) {
        owned.push_back(std::make_unique<InlinedSpin>());
        list.push_back(owned.back().get());
    }
    for (auto _ : state) {
        for (InlinedStepper* s : list) s->step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareLoopOf1000InlinedSteps);

} // namespace
