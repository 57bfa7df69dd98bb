#pragma once
// Keeps its object turning about its own X axis by `rotateSpeedz` degrees every physics step: the
// step's angle `a` is the current pitch plus that much, and the local rotation becomes a turn of
// `a` about X alone (any yaw and roll are dropped). Each step logs "rotation change " and `a` as
// an error line, so a scene that turns the wrong way is easy to spot.
//
// While the rotation is still the one the last step set, the current pitch is that step's angle:
// Euler angles read back from a rotation fold pitch into -90..90, which would stop the turn at
// straight down instead of going round.
#include "engine/component.h"

namespace steelwing {

class rotationAlongXAxisScript : public sw::Component {
public:
    float rotateSpeedz = 0.0f; // degrees per physics step
    float a = 0.0f;            // the last angle set, degrees

    void onPhysicsStep() override;

    SW_COMPONENT(rotationAlongXAxisScript, SW_FIELD(rotateSpeedz), SW_FIELD(a))

private:
    float currentPitch() const;
};

} // namespace steelwing
