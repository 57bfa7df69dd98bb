/*
 * Runs the breakdown as one sequence from `onStarted`, reading the `ambulance` handle anew after
 * each wait, so its path steps are skipped if it has gone.
 */
#include "robot_hud/ambulance_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(AmbulanceHandler)

void AmbulanceHandler::onStarted() { startSequence(breakDown()); }

sw::Sequence AmbulanceHandler::breakDown() {
    using namespace scene_steps;
    co_await sw::wait(breakDownAfter);

    withSound([](SoundManager& sound) { sound.SetIgnitionFailureSound(true); });
    // The 0.2 s hold is shorter than the 0.4 s gap, so the ambulance is held from 5.0 to 5.2 s and
    // moves again until 5.4 s.
    if (auto* path = ambulance.get()) path->pauseFor(stutterHold);
    co_await sw::wait(stutterGap);

    if (auto* path = ambulance.get()) path->pauseFor(stutterHold);
    co_await sw::wait(stutterGap);

    if (auto* path = ambulance.get()) path->stopFollowing();
    withSound([](SoundManager& sound) { sound.SetIgnitionFailureSound(false); });
    co_await sw::wait(standStill);

    hide(cutSceneCam);
    show(patient);
    show(ambulanceDriver);
    show(pickingSpot);
    show(dummyAmbulance);
    if (auto* path = ambulance.get()) path->gameObject().setActive(false);
    ShowLevelObjective.raise();
}

} // namespace steelwing
