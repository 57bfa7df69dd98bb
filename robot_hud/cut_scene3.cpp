/*
 * Starts one sequence in `onStarted` that deactivates the component's own object after `delay`
 * seconds.
 */
#include "robot_hud/cut_scene3.h"

#include "engine/game_object.h"

namespace steelwing {

SW_REGISTER_COMPONENT(CutScene3)

void CutScene3::onStarted() { startSequence(play()); }

sw::Sequence CutScene3::play() {
    co_await sw::wait(delay);
    gameObject().setActive(false);
}

} // namespace steelwing
