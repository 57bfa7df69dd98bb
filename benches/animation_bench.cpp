// One frame of N robots each playing the robot's idle clip: seven curves on six objects below it,
// three of them holding still, the others moving the torso, turning the head and rolling the arms
// (the clip a robot level plays through). The frame also works out what the moves leave stale
// when the arms' placements are read, as the hero's gun reads its muzzle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "benches/bench_support.h"
#include "engine/animation/animation.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/transform.h"

namespace {

std::shared_ptr<sw::AnimationClip> idleClip() {
    using sw::CurveProperty;
    auto clip = std::make_shared<sw::AnimationClip>("RobotIdle", 2.0f, true);
    clip->curves = {
        {"Torso", CurveProperty::position, {{0.0f, {0, 0, 0}}, {1.0f, {0, 0.025f, 0}}, {2.0f, {0, 0, 0}}}},
        {"Torso", CurveProperty::rotation, {{0.0f, {0, 0, 0}}, {2.0f, {0, 0, 0}}}},
        {"Torso/Head", CurveProperty::rotation, {{0.0f, {0, 0, 0}}, {0.5f, {0, 10, 0}}, {1.5f, {0, -10, 0}}, {2.0f, {0, 0, 0}}}},
        {"Torso/ArmL", CurveProperty::rotation, {{0.0f, {0, 0, 3}}, {1.0f, {0, 0, -2}}, {2.0f, {0, 0, 3}}}},
        {"Torso/ArmR", CurveProperty::rotation, {{0.0f, {0, 0, -3}}, {1.0f, {0, 0, 2}}, {2.0f, {0, 0, -3}}}},
        {"LegL", CurveProperty::rotation, {{0.0f, {0, 0, 0}}, {2.0f, {0, 0, 0}}}},
        {"LegR", CurveProperty::rotation, {{0.0f, {0, 0, 0}}, {2.0f, {0, 0, 0}}}},
    };
    return clip;
}

// A robot's body: its idle clip plays from the first frame. Returns the arm whose placement the
// frame reads.
sw::Transform& robot(const std::shared_ptr<sw::AnimationClip>& clip) {
    sw::GameObject* root = sw::GameObject::create("Robot");
    sw::GameObject* torso = sw::GameObject::create("Torso", &root->transform());
    sw::GameObject::create("Head", &torso->transform());
    sw::GameObject* arm = sw::GameObject::create("ArmL", &torso->transform());
    sw::GameObject::create("ArmR", &torso->transform());
    sw::GameObject::create("LegL", &root->transform());
    sw::GameObject::create("LegR", &root->transform());
    auto* animation = root->addComponent<sw::Animation>();
    animation->defaultClip = clip;
    animation->play(); // it was enabled before it had a clip
    return arm->transform();
}

void BM_FrameOfPlayingIdleClips(benchmark::State& state) {
    bench::quiet();
    sw::Runtime runtime;
    const auto clip = idleClip();
    std::vector<sw::Transform*> arms;
    for (int64_t i = 0; i < state.range(0); ++i) arms.push_back(&robot(clip));
    runtime.runFrame(); // starts them
    runtime.runFrame(); // the first step poses every curve and finds its target
    for (auto _ : state) {
        runtime.runFrame();
        for (sw::Transform* arm : arms) benchmark::DoNotOptimize(arm->position());
    }
    bench::perItem(state, state.range(0));
}
BENCHMARK(BM_FrameOfPlayingIdleClips)->Apply([](benchmark::internal::Benchmark* b) { bench::tenfoldSizes(b, 10); });

} // namespace
