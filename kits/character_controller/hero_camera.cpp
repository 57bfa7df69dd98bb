/*
 * Turns the touch axes into yaw and pitch, then sets the rig at `distance` from the pivot and
 * faces it toward the pivot.
 */
#include "kits/character_controller/hero_camera.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(HeroCamera)

sw::Vec3 HeroCamera::pivot() const { return transform().position() + sw::Vec3::up() * pivotHeight; }

sw::Vec3 HeroCamera::orbitForward() const {
    return orbit_.get({pitch, yaw, 0.0f}, [](sw::Vec3 angles) { return sw::Quat::fromEuler(angles) * sw::Vec3::forward(); });
}

sw::Vec3 HeroCamera::rigPosition() const { return pivot() - orbitForward() * distance; }

void HeroCamera::lookAtPivot(sw::Transform& rig) {
    const sw::Vec3 direction = pivot() - rig.position();
    // With `distance` 0 the rig sits on the pivot and there is no direction to look along, so its
    // rotation stays as it was.
    if (sw::sqrMagnitude(direction) == 0.0f) return;
    rig.setRotation(look_.get(direction, [](sw::Vec3 way) { return sw::Quat::lookRotation(way, sw::Vec3::up()); }));
}

void HeroCamera::onLateFrame() {
    const float dt = sw::Time::deltaTime();
    // Wrapping keeps the angle small however long the player turns: 350 plus a turn of 20 becomes
    // 10.
    yaw = wrappedYaw_.get(yaw + sw::Input::getAxis(yawAxis) * turnSpeed * dt,
                          [](float turned) { return sw::mathf::repeat(turned, 360.0f); });
    pitch += sw::Input::getAxis(pitchAxis) * turnSpeed * dt;
    // Limits set the wrong way round still give a valid range.
    const auto lo = static_cast<float>(std::min(minAngleY, maxAngleY));
    const auto hi = static_cast<float>(std::max(minAngleY, maxAngleY));
    pitch = sw::mathf::clamp(pitch, lo, hi);

    // Checked after the angles are updated, so yaw stays current for HeroCtrl even without a rig.
    sw::Transform* rig = cameraRig.get();
    if (!rig) return;
    // The position must come first, since lookAtPivot() works out its direction from where the rig
    // stands.
    rig->setPosition(rigPosition());
    lookAtPivot(*rig);
}

} // namespace kits
