/*
 * Reads the yaw back from the transform each frame instead of keeping an angle, so a turn made
 * elsewhere carries on.
 */
#include "menus/rotatealong_y_script.h"

#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(rotatealongYScript)

void rotatealongYScript::onFrame() {
    sw::Transform& t = transform();
    const float yaw = t.eulerAngles().y + rotateSpeedz * sw::Time::deltaTime();
    t.setRotation(sw::Quat::fromEuler({0.0f, yaw, 0.0f}));
}

} // namespace steelwing
