/*
 * Turns a drag into a deflection and passes it to the input axes. Both drag and release end in
 * write, so the stick's fields and its axes change together; an axis with an empty name is left
 * out.
 */
#include "kits/joystick/joystick.h"

#include <cmath>

#include "engine/math.h"
#include "engine/runtime.h"

namespace kits {

SW_REGISTER_COMPONENT(Joystick)

void Joystick::drag(float x, float y) {
    horizontal = sw::mathf::clamp(x, -1.0f, 1.0f);
    vertical = sw::mathf::clamp(y, -1.0f, 1.0f);
    // The stick moves within a circle: a diagonal never exceeds full deflection.
    const float length = std::sqrt(horizontal * horizontal + vertical * vertical);
    // A drag to (1, 1) has length 1.41 and becomes about (0.71, 0.71). A length of 0 never reaches
    // the division.
    if (length > 1.0f) {
        horizontal /= length;
        vertical /= length;
    }
    isHeld = true;
    write();
}

void Joystick::release() {
    horizontal = vertical = 0.0f;
    isHeld = false;
    write();
}

void Joystick::write() {
    sw::InputState& input = sw::Runtime::current().input();
    if (!horizontalAxis.empty()) input.setAxis(horizontalAxis, horizontal);
    if (!verticalAxis.empty()) input.setAxis(verticalAxis, vertical);
}

void Joystick::onDisabled() {
    // An idle stick writes nothing here, so values that something else put on the axes stay.
    if (isHeld) release();
}

} // namespace kits
