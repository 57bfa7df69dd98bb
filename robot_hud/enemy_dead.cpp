/*
 * Filters the reported death by its killer: one on or under the player's aircraft also calls
 * EnemyDied, and every report, even one without a killer, then goes on to the base hook.
 */
#include "robot_hud/enemy_dead.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "kits/flight/player_flight_controller.h"
#include "robot/game_play_manager.h"

namespace steelwing {

SW_REGISTER_COMPONENT(EnemyDead)

void EnemyDead::OnDead(sw::GameObject* killer) {
    if (killer && kits::PlayerFlightController::isOnOrUnder(*killer)) {
        sw::Log::info(describe() + ": shot down by the player");
        GamePlayManager::EnemyDied();
    }
    DeathHook::OnDead(killer);
}

} // namespace steelwing
