#include "robot_hud/player_dead.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PlayerDead)

void PlayerDead::OnDead(sw::GameObject*) {
    if (GpUiManager* hud = gpUiManager.get()) hud->ShowLevelFailDialogue();
}

} // namespace steelwing
