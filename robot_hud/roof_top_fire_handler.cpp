/*
 * Waits out the scene-set delay, then swaps the staged objects for the real ones in one go and
 * raises the objective event last, once the pick-up point is shown.
 */
#include "robot_hud/roof_top_fire_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RoofTopFireHandler)

void RoofTopFireHandler::onStarted() { startSequence(fire()); }

sw::Sequence RoofTopFireHandler::fire() {
    using namespace scene_steps;
    co_await sw::wait(delay);
    hide(cutSceneCam);
    hide(dummyAmbulance);
    hide(dummyFireCar);
    show(characters);
    show(realAmbulance);
    show(realFireCar);
    show(pickingPoint);
    ShowLevelObjective.raise();
}

} // namespace steelwing
