/*
 * Starts one timed sequence with the component; its waits add up, so the steps fall 3, 4.5 and 7.5
 * s after the start.
 */
#include "robot_hud/cut_scene5_script.h"

#include "engine/game_object.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(CutScene5Script)

void CutScene5Script::onStarted() { startSequence(play()); }

sw::Sequence CutScene5Script::play() {
    co_await sw::wait(transformStart);
    // No wait separates show and hide, so one car replaces the other in a single step.
    scene_steps::show(car_animated);
    scene_steps::hide(car_dummy);
    co_await sw::wait(transformLength);
    scene_steps::show(car_flying);
    scene_steps::hide(car_animated);
    co_await sw::wait(takeOffLength);
    gameObject().setActive(false);
}

} // namespace steelwing
