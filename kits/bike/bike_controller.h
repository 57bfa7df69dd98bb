#pragma once
// Rides a bike from the axes: "Vertical" opens the throttle (negative brakes, then reverses
// slowly) and "Horizontal" steers, more firmly as the bike picks up speed. Every physics step it
// sets the ground speed of its body (keeping its fall) or, without a body, moves the bike itself.
// Disabling it lets go of the handlebars: the speed drops to 0.
#include "engine/component.h"

namespace kits {

class BikeController : public sw::Component {
public:
    float maxSpeed = 18.0f;     // metres per second forward
    float reverseSpeed = 4.0f;  // metres per second backward
    float acceleration = 6.0f;  // metres per second per second
    float braking = 14.0f;
    float steerSpeed = 80.0f;   // degrees per second at full lock and speed
    float speed = 0.0f;         // current forward speed

    void onPhysicsStep() override;
    void onDisabled() override;

    SW_COMPONENT(BikeController, SW_FIELD(maxSpeed), SW_FIELD(reverseSpeed), SW_FIELD(acceleration),
                 SW_FIELD(braking), SW_FIELD(steerSpeed), SW_FIELD(speed))
};

} // namespace kits
