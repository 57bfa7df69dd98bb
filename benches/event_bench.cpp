// Raising an event to the gameplay controller's 52 subscribers, and N listeners subscribing and
// then unsubscribing again (in the order they came, as components do when they go).
#include <benchmark/benchmark.h>

#include <vector>

#include "benches/bench_support.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

class Listener final : public sw::Component {
public:
    int heard = 0;
    void hear(int amount) { heard += amount; }
    SW_COMPONENT(Listener)
};

// Shared by both benchmarks and outlives their runtimes, so each must leave it without
// subscribers.
sw::Event<void(int)> announced;

// Creates objects in the current runtime, so the caller needs a live Runtime before calling this.
std::vector<Listener*> listeners(int64_t count) {
    std::vector<Listener*> made;
    for (int64_t i = 0; i < count; ++i) made.push_back(sw::GameObject::create("listener")->addComponent<Listener>());
    return made;
}

void BM_RaiseWith52Subscribers(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    std::vector<Listener*> subscribed = listeners(52);
    for (Listener* l : subscribed) announced.add(l, &Listener::hear);
    for (auto _ : state) announced.raise(1);
    // Reading a result keeps the compiler from treating the counting as unused work.
    benchmark::DoNotOptimize(subscribed.front()->heard);
    // Runs before the runtime goes out of scope, so the event keeps no listeners from a runtime
    // that has ended.
    announced.clear();
}
BENCHMARK(BM_RaiseWith52Subscribers);

void BM_SubscribeThenUnsubscribe(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    std::vector<Listener*> all = listeners(state.range(0));
    for (auto _ : state) {
        for (Listener* l : all) announced.add(l, &Listener::hear);
        // Each pass ends with the event empty, so the next one starts from the same state.
        for (Listener* l : all) announced.remove(l, &Listener::hear);
    }
    bench::perItem(state, state.range(0));
    announced.clear();
}
// Runs with 100, 1,000 and 10,000 listeners.
BENCHMARK(BM_SubscribeThenUnsubscribe)->Apply([](auto* b) { bench::tenfoldSizes(b, 100); })
    ->Unit(benchmark::kMicrosecond);

} // namespace
