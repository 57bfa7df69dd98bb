/*
 * Copies the spawn's position and rotation to the vehicle, then resets the followed vehicle's
 * distance reference, which must come after the move to hold the new position.
 */
#include "flying/spawn_point.h"

#include "flying/game_play_handler.h"

namespace steelwing {

void placeOnSpawn(sw::GameObject& vehicle, const sw::GameObject& spawn) {
    vehicle.transform().setPosition(spawn.transform().position());
    vehicle.transform().setRotation(spawn.transform().rotation());
    if (GamePlay_Handler* controller = GamePlay_Handler::instance.get();
        controller && controller->currentVehicle() == &vehicle)
        controller->lastPosition = vehicle.transform().position();
}

} // namespace steelwing
