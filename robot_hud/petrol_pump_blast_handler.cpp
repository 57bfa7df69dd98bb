/*
 * Plays the blast as one sequence begun on start: the steps above the wait run in one go, and the
 * objective event is raised last, after the pick-up spot is shown.
 */
#include "robot_hud/petrol_pump_blast_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(petrolPumpBlastHandler)

void petrolPumpBlastHandler::onStarted() { startSequence(blast()); }

sw::Sequence petrolPumpBlastHandler::blast() {
    using namespace scene_steps;
    show(explosionParticles);
    withSound([](SoundManager& sound) { sound.PlayBlastSound(); });
    show(damagedCar);
    hide(repairedCar);
    co_await sw::wait(afterBlast);

    show(pickingSpot);
    hide(cutSceneCam);
    ShowLevelObjective.raise();
}

} // namespace steelwing
