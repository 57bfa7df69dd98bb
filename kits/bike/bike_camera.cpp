/*
 * Moves the camera by blending toward desiredPosition(), fully for startFollowing() and by a share
 * of the remaining way each late frame.
 */
#include "kits/bike/bike_camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(BikeCamera)

sw::Vec3 BikeCamera::desiredPosition() const {
    const sw::Transform* t = target.get();
    if (!t) return transform().position();
    const sw::Vec3 back = sw::normalized(sw::Vec3{t->forward().x, 0.0f, t->forward().z});
    return t->position() - back * distance + sw::Vec3::up() * height;
}

void BikeCamera::follow(float blend) {
    const sw::Transform* t = target.get();
    if (!t) return;
    sw::Transform& self = transform();
    self.setPosition(sw::lerp(self.position(), desiredPosition(), blend));
    self.lookAt(t->position());
}

void BikeCamera::startFollowing() { follow(1.0f); }

void BikeCamera::onLateFrame() {
    // The exponential makes the easing independent of frame rate: with sharpness 6, a 0.1 s frame
    // covers 1 - e^-0.6, about 45%, as do two of 0.05 s.
    follow(sharpness > 0.0f ? 1.0f - std::exp(-sharpness * sw::Time::deltaTime()) : 1.0f);
}

} // namespace kits
