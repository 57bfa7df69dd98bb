#include "kits/vehicle_physics/ground_drive.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"

namespace kits {

float driveOneStep(sw::Component& vehicle, const DriveTuning& tuning, float speed, float throttle, float steer,
                   float dt) {
    const float wanted = throttle >= 0.0f ? throttle * tuning.maxSpeed : throttle * tuning.reverseSpeed;
    const bool slowingDown = std::fabs(wanted) < std::fabs(speed) || wanted * speed < 0.0f;
    speed = sw::mathf::moveTowards(speed, wanted, (slowingDown ? tuning.braking : tuning.acceleration) * dt);

    // A kinematic body is held where it stands (a cut scene has taken the vehicle over): the
    // throttle still sets the speed, but the vehicle neither turns nor moves.
    auto* body = vehicle.getComponent<sw::Rigidbody>();
    if (body && body->isKinematic) return speed;

    sw::Transform& t = vehicle.transform();
    const float grip = std::min(1.0f, std::fabs(speed) / 3.0f) * (speed < 0.0f ? -1.0f : 1.0f);
    t.rotate(sw::Vec3::up(), steer * tuning.steerSpeed * grip * dt, sw::Space::world);

    const sw::Vec3 ahead = sw::normalized(sw::Vec3{t.forward().x, 0.0f, t.forward().z}) * speed;
    if (body) {
        body->velocity.x = ahead.x;
        body->velocity.z = ahead.z;
    } else {
        t.setPosition(t.position() + ahead * dt);
    }
    return speed;
}

} // namespace kits
