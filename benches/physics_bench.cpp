// One physics step with N colliders, half of them triggers: the triggers stand still, each solid
// box rides a body drifting slowly, and one in 25 bodies overlaps a trigger.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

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

namespace {

// A town of N solid boxes that never move (houses 4 x 8 x 4 on a lattice 10 apart, the lattice
// growing with N so the density near the bodies stays the same), a dozen bodies walking among
// them in the middle and a dozen pickups (triggers) beside their paths.
struct Town {
    std::vector<sw::Rigidbody*> walkers;
};

Town buildTown(int64_t statics) {
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(statics))));
    const float middle = 10.0f * static_cast<float>(side / 2);
    for (int64_t i = 0; i < statics; ++i) {
        sw::GameObject* house = sw::GameObject::create("house");
        house->transform().setPosition({10.0f * static_cast<float>(i % side), 4.0f, 10.0f * static_cast<float>(i / side)});
        house->addComponent<sw::BoxCollider>()->setSize({4.0f, 8.0f, 4.0f});
    }
    Town town;
    for (int i = 0; i < 12; ++i) {
        const float x = middle + 10.0f * static_cast<float>(i % 4 - 2) + 5.0f;
        const float z = middle + 10.0f * static_cast<float>(i / 4 - 1) + 5.0f;
        sw::GameObject* pickup = sw::GameObject::create("pickup");
        pickup->transform().setPosition({x + 2.0f, 0.5f, z});
        pickup->addComponent<sw::BoxCollider>()->isTrigger = true;

        sw::GameObject* walker = sw::GameObject::create("walker");
        walker->transform().setPosition({x, 1.0f, z});
        auto* body = walker->addComponent<sw::Rigidbody>();
        body->useGravity = false;
        body->velocity = {0.5f, 0.0f, 0.0f};
        walker->addComponent<sw::BoxCollider>()->setSize({1.0f, 2.0f, 1.0f});
        town.walkers.push_back(body);
    }
    return town;
}

// One ray across a street after a walker moved, as a gun aims from a moving robot each frame.
void BM_PhysicsRayAmongStatic(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    Town town = buildTown(state.range(0));
    sw::PhysicsWorld& world = runtime.physics();
    world.step(sw::Runtime::fixedStep);
    std::size_t turn = 0;
    float sway = 0.0f;
    for (auto _ : state) {
        sw::Transform& aim = town.walkers[turn++ % town.walkers.size()]->transform();
        sway = sway > 1.0f ? 0.0f : sway + 0.01f;
        aim.setPosition(aim.position() + sw::Vec3{0.0f, 0.0f, sway > 0.5f ? 0.01f : -0.01f});
        const sw::Vec3 from = aim.position();
        sw::RaycastHit hit;
        benchmark::DoNotOptimize(world.raycast(from, from + sw::Vec3{30.0f, 0.0f, 30.0f * (sway - 0.5f)}, hit));
    }
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_PhysicsRayAmongStatic)->Apply([](auto* b) { bench::tenfoldSizes(b, 60); });

// One step of the same town: the walkers move, pass the pickups, and nothing else moves.
void BM_PhysicsStepAmongStatic(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    Town town = buildTown(state.range(0));
    sw::PhysicsWorld& world = runtime.physics();
    world.step(sw::Runtime::fixedStep);
    int64_t steps = 0;
    for (auto _ : state) {
        // Back and forth along the street, so they keep passing the pickups.
        if (++steps % 200 == 0)
            for (sw::Rigidbody* walker : town.walkers) walker->velocity = walker->velocity * -1.0f;
        world.step(sw::Runtime::fixedStep);
    }
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_PhysicsStepAmongStatic)->Apply([](auto* b) { bench::tenfoldSizes(b, 60); })
    ->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A city like the robot levels': a ground under everything, blocks of buildings 24 units wide on
// a lattice 40 apart (listed in the coarse cells), a thug walking the street every few blocks and
// props beside the kerbs (fine cells), and N blocks in all.
void buildCity(int64_t blocks) {
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(blocks))));
    sw::GameObject* ground = sw::GameObject::create("ground");
    ground->transform().setPosition({0.0f, -0.5f, 0.0f});
    ground->addComponent<sw::BoxCollider>()->setSize({100000.0f, 1.0f, 100000.0f});
    for (int64_t i = 0; i < blocks; ++i) {
        const float x = 40.0f * static_cast<float>(i % side), z = 40.0f * static_cast<float>(i / side);
        sw::GameObject* building = sw::GameObject::create("building");
        building->transform().setPosition({x, 10.0f, z});
        building->addComponent<sw::BoxCollider>()->setSize({24.0f, 20.0f, 24.0f});
        sw::GameObject* prop = sw::GameObject::create("prop");
        prop->transform().setPosition({x + 14.0f, 0.5f, z + 3.0f * static_cast<float>(i % 5)});
        prop->addComponent<sw::BoxCollider>();
        if (i % 3 != 0) continue;
        sw::GameObject* thug = sw::GameObject::create("thug");
        thug->transform().setPosition({x + 22.0f, 1.5f, z + 8.0f * static_cast<float>(i % 4)});
        thug->addComponent<sw::BoxCollider>()->setSize({1.0f, 3.0f, 1.0f});
    }
}

// The robot's aim line: 40 units down the street from a gun at head height, swaying a little
// across it as the robot walks, within one fine cell across, so each ray crosses ten fine cells
// and a coarse one or two, and now and then stops at a thug.
void BM_PhysicsAimLineDownStreet(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    buildCity(state.range(0));
    sw::PhysicsWorld& world = runtime.physics();
    world.step(sw::Runtime::fixedStep);
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(state.range(0)))));
    const float street = 40.0f * static_cast<float>(side / 2) + 20.0f;
    float walked = 0.0f;
    for (auto _ : state) {
        walked = walked > 30.0f ? 0.0f : walked + 0.05f;
        const sw::Vec3 from{street + 2.0f + 0.3f * std::sin(walked), 2.5f, 40.0f * static_cast<float>(side / 4) + walked};
        sw::RaycastHit hit;
        benchmark::DoNotOptimize(world.raycast(from, from + sw::Vec3{0.2f, -0.3f, 40.0f}, hit));
    }
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_PhysicsAimLineDownStreet)->Apply([](auto* b) { bench::tenfoldSizes(b, 60); });

// The robot standing still in the city, its body resting on the ground, its two guns' aim lines
// swaying through four placements as its idle pose repeats: a frame of 1/60 s casts both, and a
// physics step (the body pulled down and pushed back up) comes every 1/50 s. The rays repeat
// their bits, and what changes between them lies off the segments: the answers are kept.
void BM_PhysicsAimLineHeldStill(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    buildCity(state.range(0));
    const auto side = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(state.range(0)))));
    const float street = 40.0f * static_cast<float>(side / 2) + 20.0f;
    const float along = 40.0f * static_cast<float>(side / 4);
    sw::GameObject* robot = sw::GameObject::create("robot");
    robot->transform().setPosition({street, 1.0f, along});
    robot->addComponent<sw::Rigidbody>();
    robot->addComponent<sw::BoxCollider>()->setSize({2.0f, 2.0f, 2.0f});
    sw::PhysicsWorld& world = runtime.physics();
    world.step(sw::Runtime::fixedStep);
    int frame = 0;
    for (auto _ : state) {
        // Five steps every six frames.
        ++frame;
        if (frame * 5 / 6 != (frame - 1) * 5 / 6) world.step(sw::Runtime::fixedStep);
        const float sway = 0.001f * static_cast<float>(frame % 4);
        for (const float gun : {-0.9f, 0.9f}) {
            const sw::Vec3 from{street + gun, 1.5f + sway, along + 1.5f};
            sw::RaycastHit hit;
            benchmark::DoNotOptimize(world.raycast(from, from + sw::Vec3{0.0f, 0.0f, 40.0f}, hit));
        }
    }
    bench::perItem(state, 2);
}
BENCHMARK(BM_PhysicsAimLineHeldStill)->Arg(600);

} // namespace
