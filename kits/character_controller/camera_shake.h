#pragma once
// Shakes the object it sits on (a camera rig). DoShake() starts a shake at `shakeIntensity`
// metres, which fades by `shakeDecay` metres per second; `isShakeRunning` holds until it has
// faded out. The offset is added in the late frame step and taken off again in the next frame
// step, so whatever moves the rig keeps its own placement.
#include "engine/component.h"

namespace kits {

class CameraShake : public sw::Component {
public:
    float shakeIntensity = 0.0f;
    float shakeDecay = 0.3f;
    bool isShakeRunning = false;

    // Starts (or restarts) a shake at the current intensity; nothing when it is 0 or less.
    void DoShake();

    void onFrame() override;
    void onLateFrame() override;
    void onDisabled() override;

    SW_COMPONENT(CameraShake, SW_FIELD(shakeIntensity), SW_FIELD(shakeDecay), SW_FIELD(isShakeRunning),
                 SW_OP(DoShake))

private:
    void removeOffset();

    sw::Vec3 offset_{};
    float phase_ = 0.0f;
};

} // namespace kits
