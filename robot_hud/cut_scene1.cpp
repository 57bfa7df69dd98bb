/*
 * Waits `delay` seconds in a sequence begun by `onStarted`, then deactivates its own object.
 */
#include "robot_hud/cut_scene1.h"

#include "engine/game_object.h"

namespace steelwing {

SW_REGISTER_COMPONENT(CutScene1)

void CutScene1::onStarted() { startSequence(play()); }

sw::Sequence CutScene1::play() {
    co_await sw::wait(delay);
    gameObject().setActive(false);
}

} // namespace steelwing
