// One physics step with N colliders, half of them triggers: the triggers stand still, each solid
// box rides a body drifting slowly, and one in 25 bodies overlaps a trigger.
#include <benchmark/benchmark.h>

#include <cmath>

#include "benches/bench_support.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace {

// Places on a square lattice 3 units apart, so unit boxes do not touch.
sw::Vec3 latticePoint(int64_t i, int64_t side) {
    return {3.0f * static_cast<float>(i % side), 0.0f, 3.0f * static_cast<float>(i / side)};
}

void buildWorld(int64_t colliders) {
    const int64_t pairs = colliders / 2;
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(colliders))));
    for (int64_t i = 0; i < pairs; ++i) {
        sw::GameObject* zone = sw::GameObject::create("zone");
        zone->transform().setPosition(latticePoint(2 * i, side));
        zone->addComponent<sw::BoxCollider>()->isTrigger = true;

        sw::GameObject* mover = sw::GameObject::create("mover");
        const bool overlapping = i % 25 == 0;
        mover->transform().setPosition(latticePoint(overlapping ? 2 * i : 2 * i + 1, side));
        auto* body = mover->addComponent<sw::Rigidbody>();
        body->useGravity = false;
        body->velocity = {0.0f, 0.0f, 0.001f};
        mover->addComponent<sw::BoxCollider>();
    }
}

void BM_PhysicsStepHalfTriggers(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    buildWorld(state.range(0));
    sw::PhysicsWorld& world = runtime.physics();
    world.step(sw::Runtime::fixedStep); // the first contacts enter
    for (auto _ : state) world.step(sw::Runtime::fixedStep);
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_PhysicsStepHalfTriggers)->Apply([](auto* b) { bench::tenfoldSizes(b, 10); })
    ->Unit(benchmark::kMicrosecond);

} // namespace
