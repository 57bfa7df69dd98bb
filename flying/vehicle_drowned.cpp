#include "flying/vehicle_drowned.h"

#include "flying/route_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(VehicleDrowned)

void VehicleDrowned::onTriggerEnter(sw::Collider& other) {
    if (route_steps::isVehicle(other)) route_steps::show(vehicleDrowned);
}

} // namespace steelwing
