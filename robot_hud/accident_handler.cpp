/*
 * Plays the accident as one sequence, started on each enable, that looks up each object only when
 * its step comes.
 */
#include "robot_hud/accident_handler.h"

#include "kits/path_follower/path_follower.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(AccidentHandler)

void AccidentHandler::onEnabled() { startSequence(accident()); }

sw::Sequence AccidentHandler::accident() {
    using namespace scene_steps;
    withSound([](SoundManager& sound) { sound.SetCarEngineSound(true); });
    co_await sw::wait(timeDelay);

    if (sw::GameObject* car = slowCar.get())
        if (auto* path = car->getComponent<kits::PathFollower>()) path->startFollowing();
    // The two waits add up to `timeOfHit`: at 3 s, the sound comes 2.5 s after the car sets off
    // and the particles 0.5 s later.
    co_await sw::wait(timeOfHit - crashLead);

    withSound([](SoundManager& sound) {
        sound.SetCarEngineSound(false);
        sound.PlayCarCrashSound();
    });
    co_await sw::wait(crashLead);

    show(hitParticle);
    co_await sw::wait(particleSeconds);

    hide(cutSceneCam);
    show(damagedCar);
    hide(fastCar);
    hide(slowCar);
    show(dyingPerson);
    hide(hitParticle);
    show(dummySpot);
    ShowLevelObjective.raise();
}

} // namespace steelwing
