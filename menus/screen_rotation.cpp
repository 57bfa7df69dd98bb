/*
 * Adds up touch input into a turn angle, frame by frame, and writes it out negated.
 */
#include "menus/screen_rotation.h"

#include "engine/input.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(screenRotation)

void screenRotation::onLateFrame() {
    horizontalMovementValue = sw::mathf::clamp(sw::Input::getAxis(touchAxis), -1.0f, 1.0f);
    // Full deflection for half a second at speed 40 adds 20 degrees.
    angleH += horizontalMovementValue * horizontalAimingSpeed * sw::Time::deltaTime();
    transform().setRotation(sw::Quat::fromEuler({0.0f, -angleH, 0.0f}));
}

} // namespace steelwing
