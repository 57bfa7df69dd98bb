#pragma once
// Drives a car: the throttle is the axis "Vertical" plus the gas pedal minus the brake pedal, the
// steering the axis "Horizontal" plus the right button minus the left one (each clamped to -1..1).
// Every physics step it sets the ground speed of its body (keeping its fall) or, without a body,
// moves the car itself. Disabling it stops the engine: the speed drops to 0.
#include "engine/component.h"
#include "kits/vehicle_physics/car_control_button.h"

namespace kits {

class CarController : public sw::Component {
public:
    float maxSpeed = 25.0f;
    float reverseSpeed = 6.0f;
    float acceleration = 8.0f;
    float braking = 18.0f;
    float steerSpeed = 60.0f; // degrees per second at full lock and speed
    float speed = 0.0f;
    sw::Handle<CarControlButton> gasPedal, brakePedal, leftButton, rightButton;

    float throttleInput() const;
    float steerInput() const;

    void onPhysicsStep() override;
    void onDisabled() override;

    SW_COMPONENT(CarController, SW_FIELD(maxSpeed), SW_FIELD(reverseSpeed), SW_FIELD(acceleration),
                 SW_FIELD(braking), SW_FIELD(steerSpeed), SW_FIELD(speed), SW_FIELD(gasPedal),
                 SW_FIELD(brakePedal), SW_FIELD(leftButton), SW_FIELD(rightButton))
};

} // namespace kits
