/*
 * Runs two waits in a row in one sequence: with `delay` at 4, the swap comes at 6 s and the end at
 * 10 s.
 */
#include "robot_hud/cut_scene2.h"

#include "engine/game_object.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(CutScene2)

void CutScene2::onStarted() { startSequence(play()); }

sw::Sequence CutScene2::play() {
    co_await sw::wait(swapTime);
    scene_steps::show(enemyspawner);
    scene_steps::show(cam);
    scene_steps::hide(bike);
    co_await sw::wait(delay);
    gameObject().setActive(false);
}

} // namespace steelwing
