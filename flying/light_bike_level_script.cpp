/*
 * Moves the controller's current vehicle to this level's spawn point, then activates it and points
 * the minimap at it; with no controller or no vehicle in play it does nothing.
 */
#include "flying/light_bike_level_script.h"

#include "flying/game_play_handler.h"
#include "flying/spawn_point.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LightBike_levelScript)

void LightBike_levelScript::onStarted() {
    GamePlay_Handler* controller = GamePlay_Handler::instance.get();
    if (!controller) return;
    PlayerObject = controller->currentVehicle();
    sw::GameObject* vehicle = PlayerObject.get();
    if (!vehicle) return;
    if (const sw::GameObject* spawn = playerspawn.get()) placeOnSpawn(*vehicle, *spawn);
    vehicle->setActive(true);
    if (kits::Minimap* map = controller->miniMap.get()) map->target = &vehicle->transform();
}

} // namespace steelwing
