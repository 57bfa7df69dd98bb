/*
 * The player's first trigger entry sets `once`, disables the controller if the entering object has
 * one, and starts the delayed sequence; later entries return before any of this, so no second
 * sequence starts.
 */
#include "robot_hud/final_spot_handler.h"

#include "kits/character_controller/hero_ctrl.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(FinalSpotHandler)

void FinalSpotHandler::onTriggerEnter(sw::Collider& other) {
    if (once || !scene_steps::isPlayer(other)) return;
    once = true;
    if (auto* controller = other.gameObject().getComponent<kits::HeroCtrl>()) controller->setEnabled(false);
    startSequence(completeLevel());
}

sw::Sequence FinalSpotHandler::completeLevel() {
    co_await sw::wait(completeDelay);
    LevelCompleteHandler.raise();
    scene_steps::hideMarkerMesh(gameObject());
}

} // namespace steelwing
