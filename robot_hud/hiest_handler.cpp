/*
 * Each enable raises the objective event first and then shows the robbers, so enabling again
 * repeats both.
 */
#include "robot_hud/hiest_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(HiestHandler)

void HiestHandler::onEnabled() {
    ShowLevelObjective.raise();
    scene_steps::show(realCriminals);
}

void HiestHandler::ShowPickingPosition() { scene_steps::show(pickingPosition); }

} // namespace steelwing
