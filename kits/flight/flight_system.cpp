/*
 * Turns the steering inputs into a new pitch and heading first, then into a velocity along the new
 * nose, which the body carries out when there is one.
 */
#include "kits/flight/flight_system.h"

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(FlightSystem)

void FlightSystem::onPhysicsStep() {
    // A kinematic body holds the vehicle where it is, nose and all.
    auto* body = getComponent<sw::Rigidbody>();
    if (body && body->isKinematic) return;

    const float dt = sw::Time::deltaTime();
    sw::Transform& t = transform();
    sw::Vec3 euler = t.eulerAngles();
    // Brings the angle to -180..180 so the clamp works around level: a nose at 350 is read as -10,
    // where 350 itself would be clamped to +maxPitch.
    const float pitchNow = euler.x > 180.0f ? euler.x - 360.0f : euler.x;
    euler.x = sw::mathf::clamp(pitchNow + sw::mathf::clamp(pitchInput, -1.0f, 1.0f) * pitchSpeed * dt, -maxPitch,
                               maxPitch);
    euler.y += sw::mathf::clamp(yawInput, -1.0f, 1.0f) * turnSpeed * dt;
    // Roll is cleared every step, so a tilt from outside does not last.
    euler.z = 0.0f;
    t.setEulerAngles(euler);

    const sw::Vec3 velocity = t.forward() * Speed;
    if (body) body->velocity = velocity;
    else t.setPosition(t.position() + velocity * dt);
}

} // namespace kits
