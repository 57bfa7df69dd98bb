/*
 * Advances a pitch angle on each physics step and writes it back as the whole local rotation.
 */
#include "menus/rotation_along_x_axis_script.h"

#include <charconv>
#include <string>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(rotationAlongXAxisScript)

namespace {

constexpr float fullTurn = 360.0f;

// The shortest text that reads back as the same float ("45", "12.5").
std::string shortest(float value) {
    // to_chars writes no terminator, so the string is built up to the returned end pointer.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::to_string(value);
}

sw::Quat pitchOnly(float degrees) { return sw::Quat::fromEuler({degrees, 0.0f, 0.0f}); }

} // namespace

float rotationAlongXAxisScript::currentPitch() const {
    const sw::Quat now = transform().localRotation();
    // Wrapping keeps the angle from growing without limit: a step that set 370 gives 10 as the
    // next start.
    if (sw::approxEqual(now, pitchOnly(a))) return sw::mathf::repeat(a, fullTurn);
    return transform().localEulerAngles().x;
}

void rotationAlongXAxisScript::onPhysicsStep() {
    a = currentPitch() + rotateSpeedz;
    transform().setLocalRotation(pitchOnly(a));
    sw::Log::error("rotation change " + shortest(a));
}

} // namespace steelwing
