// One frame of a scene with 1,000 active objects, each with a component that has a frame step,
// next to the bare loop of 1,000 virtual calls it cannot beat.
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

// The floor: the same 1,000 frame steps called straight through a list of pointers.
struct Stepper {
    virtual ~Stepper() = default;
    virtual void step() = 0;
};
struct Spin final : Stepper {
    float angle = 0.0f;
    void step() override { angle += 1.0f; }
};

void BM_BareLoopOf1000VirtualCalls(benchmark::State& state) {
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

} // namespace
