#include "kits/character_controller/camera_shake.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(CameraShake)

void CameraShake::DoShake() {
    if (shakeIntensity <= 0.0f) return;
    isShakeRunning = true;
}

void CameraShake::removeOffset() {
    transform().setLocalPosition(transform().localPosition() - offset_);
    offset_ = {};
}

void CameraShake::onFrame() { removeOffset(); }

void CameraShake::onLateFrame() {
    if (!isShakeRunning) return;
    shakeIntensity -= shakeDecay * sw::Time::deltaTime();
    if (shakeIntensity <= 0.0f) {
        shakeIntensity = 0.0f;
        isShakeRunning = false;
        return;
    }
    // A fixed wobble rather than the run's random numbers: the shake is cosmetic and must not
    // change the draws the game makes.
    phase_ += 1.0f;
    offset_ = sw::Vec3{std::sin(phase_ * 2.1f), std::sin(phase_ * 3.7f + 1.0f), 0.0f} * shakeIntensity;
    transform().setLocalPosition(transform().localPosition() + offset_);
}

void CameraShake::onDisabled() {
    removeOffset();
    isShakeRunning = false;
}

} // namespace kits
