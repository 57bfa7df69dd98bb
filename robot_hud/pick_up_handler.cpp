/*
 * Works as a one-shot trigger: the latch is set before any scene change or event, so a second
 * entry does nothing.
 */
#include "robot_hud/pick_up_handler.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PickUpHandler)

void PickUpHandler::onTriggerEnter(sw::Collider& other) {
    if (once || !scene_steps::isPlayer(other)) return;
    once = true;
    scene_steps::show(finalSpot);
    scene_steps::hideMarkerMesh(gameObject());
    scene_steps::hide(mapPoint);
    OnPickingPosition.raise();
}

} // namespace steelwing
