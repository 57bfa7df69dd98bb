/*
 * Searches downward from an object for the player's marker; one on a parent is not found.
 */
#include "kits/flight/player_flight_controller.h"

#include "engine/game_object.h"

namespace kits {

SW_REGISTER_COMPONENT(PlayerFlightController)

bool PlayerFlightController::isOnOrUnder(const sw::GameObject& object) {
    return object.getComponentInChildren<PlayerFlightController>(true) != nullptr;
}

} // namespace kits
