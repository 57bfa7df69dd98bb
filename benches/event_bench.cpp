// One raise of an event with 52 subscribers (the gameplay controller's load).
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace {

class Listener final : public sw::Component {
public:
    int heard = 0;
    void hear(int amount) { heard += amount; }
    SW_COMPONENT(Listener)
};

sw::Event<void(int)> announced;

void BM_RaiseWith52Subscribers(benchmark::State& state) {
    sw::Log::setEcho(false);
    sw::Runtime runtime;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 52; ++i) {
        auto* l = sw::GameObject::create("listener")->addComponent<Listener>();
        announced.add(l, &Listener::hear);
        listeners.push_back(l);
    }
    for (auto _ : state) announced.raise(1);
    benchmark::DoNotOptimize(listeners.front()->heard);
    announced.clear();
}
BENCHMARK(BM_RaiseWith52Subscribers);

} // namespace
