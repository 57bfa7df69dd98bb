#include "kits/bike/bike_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(BikeController)

void BikeController::onPhysicsStep() {
    const float dt = sw::Time::deltaTime();
    const float throttle = sw::mathf::clamp(sw::Input::getAxis("Vertical"), -1.0f, 1.0f);
    const float steer = sw::mathf::clamp(sw::Input::getAxis("Horizontal"), -1.0f, 1.0f);

    const float wanted = throttle >= 0.0f ? throttle * maxSpeed : throttle * reverseSpeed;
    const bool slowingDown = std::fabs(wanted) < std::fabs(speed) || wanted * speed < 0.0f;
    speed = sw::mathf::moveTowards(speed, wanted, (slowingDown ? braking : acceleration) * dt);

    sw::Transform& t = transform();
    const float grip = std::min(1.0f, std::fabs(speed) / 3.0f) * (speed < 0.0f ? -1.0f : 1.0f);
    t.rotate(sw::Vec3::up(), steer * steerSpeed * grip * dt, sw::Space::world);

    const sw::Vec3 ahead = sw::normalized(sw::Vec3{t.forward().x, 0.0f, t.forward().z}) * speed;
    if (auto* body = getComponent<sw::Rigidbody>(); body && !body->isKinematic) {
        body->velocity.x = ahead.x;
        body->velocity.z = ahead.z;
    } else {
        t.setPosition(t.position() + ahead * dt);
    }
}

void BikeController::onDisabled() { speed = 0.0f; }

} // namespace kits
