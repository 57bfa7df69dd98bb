/*
 * Plays a timed cut scene as one sequence, started once the walker's components have been looked
 * up. Each step goes through handles that are tested again after the waits, so a missing part is
 * skipped and the timing stays the same.
 */
#include "robot_hud/person_hit_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PersonHitHandler)

void PersonHitHandler::onCreated() { scene_steps::hide(trafficCar); }

void PersonHitHandler::onStarted() {
    sw::GameObject* walker = walkingPerson.get();
    walkingPersonMovement = walker ? walker->getComponent<kits::PathFollower>() : nullptr;
    walk = walker ? walker->getComponent<sw::Animator>() : nullptr;
    startSequence(hit());
}

sw::Sequence PersonHitHandler::hit() {
    using namespace scene_steps;
    // With walkingDelay 2 and hitDelay 3, the hit comes at 5 and the swap at 11.
    co_await sw::wait(walkingDelay);

    if (auto* path = walkingPersonMovement.get()) path->startFollowing();
    co_await sw::wait(hitDelay);

    if (auto* path = walkingPersonMovement.get()) path->stopFollowing();
    withSound([](SoundManager& sound) { sound.PlayOuchSound(); });
    if (auto* animator = walk.get()) animator->setBool("Stumble", true);
    for (const auto& wheel : wheelAnims)
        if (auto* animation = wheel.get()) animation->stop();
    co_await sw::wait(lieStill);

    hide(cutSceneCam);
    show(pickingSpot);
    show(realInjuredPerson);
    hide(walkingPerson);
    // Raised after the swap, so subscribers find the pick-up spot and the injured person already
    // shown.
    ShowLevelObjective.raise();
    show(trafficCar);
}

} // namespace steelwing
