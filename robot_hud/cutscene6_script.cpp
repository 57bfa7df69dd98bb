/*
 * Starts one timed sequence with the component; the waits add up, so the swap falls at 4 s and the
 * deactivation at 7 s.
 */
#include "robot_hud/cutscene6_script.h"

#include "engine/game_object.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(cutscene6Script)

void cutscene6Script::onStarted() { startSequence(play()); }

sw::Sequence cutscene6Script::play() {
    co_await sw::wait(transformStart);
    scene_steps::show(robo_animated);
    scene_steps::hide(car_dummy);
    co_await sw::wait(transformLength);
    gameObject().setActive(false);
}

} // namespace steelwing
