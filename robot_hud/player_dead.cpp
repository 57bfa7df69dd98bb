#include "robot_hud/player_dead.h"

#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PlayerDead)

void PlayerDead::OnDead(sw::GameObject*) {
    GpUiManager* hud = gpUiManager.get();
    if (!hud) return;
    // The vehicle's health ran out; a level that has already ended keeps its reason.
    if (!GameConstants::levelComplete && !GameConstants::levelFailed) GameConstants::reasonOfFailure = 1;
    hud->ShowLevelFailDialogue();
}

} // namespace steelwing
