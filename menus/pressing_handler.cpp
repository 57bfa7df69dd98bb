/*
 * Writes true or false into the `pressed` flag of the CarControlButton on the same object, looked
 * up at each call; without one nothing happens.
 */
#include "menus/pressing_handler.h"

#include "engine/game_object.h"
#include "kits/vehicle_physics/car_control_button.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PressingHandler)

void PressingHandler::pressingTrue() { setPressed(true); }
void PressingHandler::pressingFalse() { setPressed(false); }

void PressingHandler::setPressed(bool pressed) {
    if (auto* control = getComponent<kits::CarControlButton>()) control->pressed = pressed;
}

} // namespace steelwing
