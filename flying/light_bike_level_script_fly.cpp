/*
 * Places a vehicle on the spawn point, activates it and shows the flying controls before the
 * controller is asked for the flying form.
 */
#include "flying/light_bike_level_script_fly.h"

#include "flying/game_play_handler.h"
#include "flying/route_steps.h"
#include "flying/spawn_point.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LightBike_levelScriptFly)

void LightBike_levelScriptFly::onStarted() {
    GamePlay_Handler* controller = GamePlay_Handler::instance.get();
    if (!PlayerObject && controller) PlayerObject = controller->currentVehicle();
    sw::GameObject* vehicle = PlayerObject.get();
    if (!vehicle) return;
    if (const sw::GameObject* spawn = playerspawn.get()) placeOnSpawn(*vehicle, *spawn);
    vehicle->setActive(true);
    route_steps::show(FlyControlActive);
    // takeOff acts on the controller's own vehicle, so it is skipped when the scene named a
    // different one.
    if (controller && controller->currentVehicle() == vehicle) controller->takeOff();
}

} // namespace steelwing
