/*
 * Hands the player's axes and the speed of the saved vehicle choice to the FlightSystem on the
 * same object, which uses them in its physics step; without one, nothing happens.
 */
#include "kits/flight/flight_input.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "kits/flight/flight_system.h"

namespace kits {

SW_REGISTER_COMPONENT(FlightInput)

bool FlightInput::selected(const std::string& key) const {
    // A key with nothing saved reads as 0, so it counts as not selected.
    return !key.empty() && sw::Runtime::current().saves().getInt(key, 0) == 1;
}

void FlightInput::onFrame() {
    auto* flight = getComponent<FlightSystem>();
    if (!flight) return;
    if (selected(bikeSelectedKey)) flight->Speed = bikeSpeed;
    else if (selected(carSelectedKey)) flight->Speed = carSpeed;
    flight->yawInput = sw::Input::getAxis("Horizontal");
    flight->pitchInput = sw::Input::getAxis("Vertical");
}

} // namespace kits
