#pragma once
// A perspective camera. Headless: it draws nothing, but projects world points to the screen the
// way the window would, so HUD markers and aiming work in tests.
//
// The camera looks along its transform's +Z with +Y up and +X right. The vertical field of view
// is in degrees; the aspect ratio is the screen's. Scale on the transform is ignored.
#include "engine/component.h"
#include "engine/math.h"

namespace sw {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // x, y in pixels from the bottom-left corner of the screen; z the depth along the camera's
    // forward in world units, negative for a point behind the camera (whose x, y are then
    // mirrored through the centre, as a perspective divide gives).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The point `world` in the camera's frame: x right, y up, z forward, in world units.
    Vec3 worldToCameraPoint(Vec3 world) const;

    // The screen in pixels (RuntimeOptions::screenWidth / screenHeight).
    static int screenWidth();
    static int screenHeight();
    float aspect() const;

    // The first enabled camera, active in the hierarchy, on an object tagged "MainCamera", in
    // scene order; nullptr when there is none.
    static Camera* main();
    static constexpr const char* mainCameraTag = "MainCamera";

    SW_COMPONENT(Camera, SW_FIELD(fieldOfView), SW_FIELD(nearClip), SW_FIELD(farClip))
};

} // namespace sw
