/*
 * Eases the camera toward a point behind the car, then turns it from its new position to face the
 * car.
 */
#include "kits/vehicle_physics/car_camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/time.h"

namespace kits {

SW_REGISTER_COMPONENT(CarCamera)

sw::Vec3 CarCamera::desiredPosition() const {
    const CarController* car = playerCar.get();
    if (!car) return transform().position();
    const sw::Transform& t = car->transform();
    // Flattened, so a car pitching on a slope does not swing the camera up or down.
    const sw::Vec3 back = sw::normalized(sw::Vec3{t.forward().x, 0.0f, t.forward().z});
    return t.position() - back * distance + sw::Vec3::up() * height;
}

void CarCamera::onLateFrame() {
    const CarController* car = playerCar.get();
    if (!car) return;
    sw::Transform& self = transform();
    // Exponential easing keeps the pace independent of frame rate: sharpness 5 over 0.02 s covers
    // about 9.5% of the gap.
    const float blend = sharpness > 0.0f ? 1.0f - std::exp(-sharpness * sw::Time::deltaTime()) : 1.0f;
    self.setPosition(sw::lerp(self.position(), desiredPosition(), blend));
    self.lookAt(car->transform().position());
}

} // namespace kits
