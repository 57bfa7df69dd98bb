/*
 * Answers a vehicle entering the lake by showing the panel, then handing its collider to
 * water::sink.
 */
#include "flying/vehicle_drowned.h"

#include "flying/route_steps.h"
#include "flying/water.h"

namespace steelwing {

SW_REGISTER_COMPONENT(VehicleDrowned)

void VehicleDrowned::onTriggerEnter(sw::Collider& other) {
    if (!route_steps::isVehicle(other)) return;
    route_steps::show(vehicleDrowned);
    water::sink(other);
}

} // namespace steelwing
