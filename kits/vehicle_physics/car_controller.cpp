/*
 * Merges axes and on-screen buttons into throttle and steering and hands them to driveOneStep(),
 * keeping the returned speed as the next step's start.
 */
#include "kits/vehicle_physics/car_controller.h"

#include "engine/input.h"
#include "engine/time.h"
#include "kits/vehicle_physics/ground_drive.h"

namespace kits {

SW_REGISTER_COMPONENT(CarController)

namespace {
float held(const sw::Handle<CarControlButton>& button) {
    const CarControlButton* b = button.get();
    // An unset button counts as not pressed.
    return b && b->pressed ? 1.0f : 0.0f;
}
} // namespace

float CarController::throttleInput() const {
    // Gas and brake held together cancel out; a full axis plus gas makes 2, clamped to 1.
    return sw::mathf::clamp(sw::Input::getAxis("Vertical") + held(gasPedal) - held(brakePedal), -1.0f, 1.0f);
}

float CarController::steerInput() const {
    return sw::mathf::clamp(sw::Input::getAxis("Horizontal") + held(rightButton) - held(leftButton), -1.0f, 1.0f);
}

void CarController::onPhysicsStep() {
    const float dt = sw::Time::deltaTime();
    const float throttle = throttleInput();
    speed = driveOneStep(*this, {maxSpeed, reverseSpeed, acceleration, braking, steerSpeed}, speed, throttle,
                         steerInput(), dt);
}

// A car enabled again starts from rest.
void CarController::onDisabled() { speed = 0.0f; }

} // namespace kits
