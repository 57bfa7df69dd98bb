/*
 * Turns a driven vehicle into a plain falling body: its controllers are switched off first, so
 * they no longer steer the body set up next.
 */
#include "flying/water.h"

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flying/route_steps.h"
#include "kits/bike/bike_controller.h"
#include "kits/flight/flight_input.h"
#include "kits/flight/flight_system.h"
#include "kits/vehicle_physics/car_controller.h"

namespace steelwing::water {

void sink(const sw::Collider& other) {
    sw::Rigidbody* body = other.attachedBody();
    if (!body) return;
    const sw::GameObject& vehicle = body->gameObject();
    route_steps::setEnabled<kits::BikeController>(vehicle, false);
    route_steps::setEnabled<kits::CarController>(vehicle, false);
    route_steps::setEnabled<kits::FlightSystem>(vehicle, false);
    route_steps::setEnabled<kits::FlightInput>(vehicle, false);
    // A kinematic body does not respond to gravity, so it could not sink.
    body->isKinematic = false;
    body->useGravity = true;
    // The fall settles where drag balances gravity: at 9.8 m/s² that is 9.8 / 2 = 4.9 m/s.
    body->drag = drag;
    body->velocity = {0.0f, body->velocity.y, 0.0f};
    body->angularVelocity = {};
}

} // namespace steelwing::water
