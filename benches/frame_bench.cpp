// One frame of a scene with 1,000 active objects, each with a component that has a frame step.
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

class Spinner final : public sw::Component {
public:
    float angle = 0.0f;
    void onFrame() override { angle += 1.0f; }
    SW_COMPONENT(Spinner, SW_FIELD(angle))
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime;
    for (int i = 0; i < 1000; ++i) sw::GameObject::create("spinner")->addComponent<Spinner>();
    runtime.runFrame(); // starts them
    for (auto _ : state) runtime.runFrame();
}
BENCHMARK(BM_FrameOf1000Objects);

} // namespace
