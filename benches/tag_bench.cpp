// Finding the one tagged object among N untagged ones, and all of a tag's objects: the cost
// should not depend on the untagged objects.
#include <benchmark/benchmark.h>

#include <string>

#include "benches/bench_support.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

// `untagged` objects under 100 roots, then the tagged ones at the very end of the hierarchy.
void populate(int64_t untagged, int tagged) {
    std::vector<sw::Transform*> roots;
    for (int r = 0; r < 100; ++r) roots.push_back(&sw::GameObject::create("group")->transform());
    for (int64_t i = 0; i < untagged; ++i)
        sw::GameObject::create("scenery", roots[static_cast<std::size_t>(i % 100)]);
    for (int i = 0; i < tagged; ++i) sw::GameObject::create("enemy", roots.back())->setTag("Enemy");
    sw::GameObject::create("player", roots.back())->setTag("Player");
}

void BM_FindWithTagAmongUntagged(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    populate(state.range(0), 0);
    for (auto _ : state) benchmark::DoNotOptimize(sw::GameObject::findWithTag("Player"));
    state.counters["untagged"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FindWithTagAmongUntagged)->Apply([](auto* b) { bench::tenfoldSizes(b, 1000); });

// The same through a kept look-up, as the enemies ask for the player each step.
void BM_KeptTagLookUpAmongUntagged(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    populate(state.range(0), 0);
    const sw::TagLookup player("Player");
    for (auto _ : state) benchmark::DoNotOptimize(player.first());
    state.counters["untagged"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_KeptTagLookUpAmongUntagged)->Apply([](auto* b) { bench::tenfoldSizes(b, 1000); });

void BM_FindAll12WithTagAmongUntagged(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    populate(state.range(0), 12);
    for (auto _ : state) benchmark::DoNotOptimize(sw::GameObject::findAllWithTag("Enemy"));
    state.counters["untagged"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FindAll12WithTagAmongUntagged)->Apply([](auto* b) { bench::tenfoldSizes(b, 1000); });

} // namespace
