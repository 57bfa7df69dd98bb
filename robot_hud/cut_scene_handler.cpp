/*
 * Starts one timed sequence that swaps two objects once and then ends, leaving its own object
 * active.
 */
#include "robot_hud/cut_scene_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(CutSceneHandler)

void CutSceneHandler::onStarted() { startSequence(play()); }

sw::Sequence CutSceneHandler::play() {
    co_await sw::wait(transformStart);
    scene_steps::show(robotransform);
    scene_steps::hide(jet);
}

} // namespace steelwing
