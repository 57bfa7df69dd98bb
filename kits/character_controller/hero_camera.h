#pragma once
// The character's follow camera. It sits on the character and places the camera rig
// (`cameraRig`) behind it each late frame step, orbiting at `yaw` and at a vertical angle
// `pitch` that stays within `minAngleY`..`maxAngleY` degrees (positive looks down on the
// character). The touch pad turns it through the axes named by `yawAxis` and `pitchAxis`.
#include <string>

#include "engine/component.h"
#include "kits/kept_value.h"

namespace kits {

class HeroCamera : public sw::Component {
public:
    int minAngleY = -40;
    int maxAngleY = 60;
    sw::Handle<sw::Transform> cameraRig;
    float distance = 5.0f;    // from the pivot
    float pivotHeight = 1.6f; // the point looked at, above the character's origin
    float yaw = 0.0f;         // degrees about the vertical axis
    float pitch = 10.0f;      // degrees; kept within the limits
    float turnSpeed = 120.0f; // degrees per second at full deflection
    std::string yawAxis = "Horizontal_Touch";
    std::string pitchAxis = "Vertical_Touch";

    // Where the rig goes for the current angles.
    sw::Vec3 rigPosition() const;

    void onLateFrame() override;

    SW_COMPONENT(HeroCamera, SW_FIELD(minAngleY), SW_FIELD(maxAngleY), SW_FIELD(cameraRig), SW_FIELD(distance),
                 SW_FIELD(pivotHeight), SW_FIELD(yaw), SW_FIELD(pitch), SW_FIELD(turnSpeed), SW_FIELD(yawAxis),
                 SW_FIELD(pitchAxis))

private:
    sw::Vec3 pivot() const;
    // Quat::fromEuler({pitch, yaw, 0}) * Vec3::forward(): the way from the pivot away from the rig.
    sw::Vec3 orbitForward() const;
    // What cameraRig->lookAt(pivot()) does.
    void lookAtPivot(sw::Transform& rig);

    // The orbit's forward for its angles, the look for the way from the rig to the pivot and the
    // yaw wrapped into 0..360 for the yaw turned, so that a camera whose touch pad and character
    // hold still does not work them out again.
    mutable KeptValue<sw::Vec3, sw::Vec3> orbit_;
    KeptValue<sw::Vec3, sw::Quat> look_;
    KeptValue<float, float> wrappedYaw_;
};

} // namespace kits
