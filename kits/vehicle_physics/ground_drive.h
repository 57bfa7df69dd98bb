#pragma once
// One physics step of a wheeled vehicle on the ground, shared by the bike and the car: the throttle
// pulls the forward speed toward its target (braking harder than it accelerates), the steering
// turns the vehicle more firmly as it picks up speed, and the vehicle's body gets the new ground
// speed (keeping its fall) or, without a body, the vehicle moves itself. A kinematic body holds
// the vehicle in place.
#include "engine/component.h"

namespace kits {

struct DriveTuning {
    float maxSpeed;     // metres per second forward
    float reverseSpeed; // metres per second backward
    float acceleration; // metres per second per second
    float braking;
    float steerSpeed;   // degrees per second at full lock and speed
};

// Moves `vehicle` one step of `dt` seconds; throttle and steer in -1..1. Returns the new speed.
float driveOneStep(sw::Component& vehicle, const DriveTuning& tuning, float speed, float throttle, float steer,
                   float dt);

} // namespace kits
