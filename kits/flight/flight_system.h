#pragma once
// Flies an aircraft or a flying vehicle: every physics step it turns by its steering inputs and
// moves forward at `Speed` metres per second (through its body when it has one). A kinematic body
// holds it in place.
#include "engine/component.h"

namespace kits {

class FlightSystem : public sw::Component {
public:
    float Speed = 5.0f;
    float turnSpeed = 60.0f;  // degrees per second of yaw at full input
    float pitchSpeed = 45.0f; // degrees per second of pitch at full input
    float maxPitch = 45.0f;   // the nose stays within this many degrees of level
    // Steering, -1..1, written by the flight input (or an autopilot).
    float yawInput = 0.0f;
    float pitchInput = 0.0f;

    void onPhysicsStep() override;

    SW_COMPONENT(FlightSystem, SW_FIELD(Speed), SW_FIELD(turnSpeed), SW_FIELD(pitchSpeed), SW_FIELD(maxPitch),
                 SW_FIELD(yawInput), SW_FIELD(pitchInput))
};

} // namespace kits
