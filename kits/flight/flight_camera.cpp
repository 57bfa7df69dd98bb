/*
 * Eases the camera toward a point worked out from the target's position and forward direction,
 * then aims it at the target.
 */
#include "kits/flight/flight_camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(FlightCamera)

sw::Vec3 FlightCamera::desiredPosition() const {
    const sw::GameObject* t = target.get();
    if (!t) return transform().position();
    const sw::Transform& at = t->transform();
    // The default offset gives 12 behind and 12 * 0.3 = 3.6 up.
    return at.position() - at.forward() * offset.x + sw::Vec3::up() * (offset.x * offset.y);
}

void FlightCamera::onLateFrame() {
    const sw::GameObject* t = target.get();
    if (!t) return;
    sw::Transform& self = transform();
    const sw::Vec3 goal = desiredPosition();
    // The exponential keeps the pace the same at any frame rate: at sharpness 5, one 0.1 s frame
    // closes about 39% of the gap, as two of 0.05 s do.
    const float follow = offset.z > 0.0f ? 1.0f - std::exp(-offset.z * sw::Time::deltaTime()) : 1.0f;
    self.setPosition(sw::lerp(self.position(), goal, follow));
    self.lookAt(t->transform().position());
}

} // namespace kits
