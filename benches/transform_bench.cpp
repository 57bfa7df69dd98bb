// World position, rotation and scale of the deepest object of a chain, with nothing moved, and
// after its root moved.
#include <benchmark/benchmark.h>

#include "benches/bench_support.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace {

// Hangs each new link under the one before and returns the last. The depth must be at least 1, or
// there is no link to refer to; a Runtime must already exist, as it does in each caller.
sw::Transform& chainOfDepth(int64_t depth) {
    sw::Transform* at = nullptr;
    for (int64_t i = 0; i < depth; ++i) {
        sw::GameObject* o = sw::GameObject::create("link", at);
        // Offset, turn and uneven scale all differ from the defaults, so every level adds
        // something to the leaf's world values.
        o->transform().setLocalPosition({1.0f, 0.5f, 0.0f});
        o->transform().setLocalEulerAngles({0.0f, 10.0f, 0.0f});
        o->transform().setLocalScale({1.01f, 1.0f, 0.99f});
        at = &o->transform();
    }
    return *at;
}

void BM_WorldPositionAtDepth(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    sw::Transform& leaf = chainOfDepth(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(leaf.position());
}
BENCHMARK(BM_WorldPositionAtDepth)->Arg(4)->Arg(8)->Arg(16);

void BM_WorldPositionRotationScaleAtDepth(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    sw::Transform& leaf = chainOfDepth(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.position());
        benchmark::DoNotOptimize(leaf.rotation());
        benchmark::DoNotOptimize(leaf.lossyScale());
    }
}
BENCHMARK(BM_WorldPositionRotationScaleAtDepth)->Arg(4)->Arg(8)->Arg(16);

// The root moves before every read: the whole chain is worked out again.
void BM_WorldPositionAfterRootMovedAtDepth(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    sw::Transform& leaf = chainOfDepth(state.range(0));
    // Needs a depth of at least 2, so that the leaf has a parent; the smallest run here has 4.
    // From there the loop climbs on to the link without a parent, two steps up at depth 4.
    sw::Transform& root = *leaf.gameObject().transform().parent();
    sw::Transform* top = &root;
    while (top->parent()) top = top->parent();
    float x = 0.0f;
    for (auto _ : state) {
        // A new x on each pass, since setting a value the transform already has would not count as
        // a move.
        top->setLocalPosition({x += 0.001f, 0.0f, 0.0f});
        benchmark::DoNotOptimize(leaf.position());
    }
}
BENCHMARK(BM_WorldPositionAfterRootMovedAtDepth)->Arg(4)->Arg(8)->Arg(16);

} // namespace
