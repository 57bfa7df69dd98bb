/*
 * Turns the player's first trigger entry into one event; `once` is set before anything else
 * happens, so later entries return early.
 */
#include "robot_hud/drop_person.h"

#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(DropPerson)

void DropPerson::onTriggerEnter(sw::Collider& other) {
    if (once || !scene_steps::isPlayer(other)) return;
    once = true;
    scene_steps::hideMarkerMesh(gameObject());
    scene_steps::hide(mapPoint);
    OnDropingPosition.raise();
}

} // namespace steelwing
