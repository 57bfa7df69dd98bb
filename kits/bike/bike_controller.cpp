/*
 * Reads both axes each physics step and passes them with the tuning fields to driveOneStep, whose
 * result is stored in speed and becomes the next step's starting speed.
 */
#include "kits/bike/bike_controller.h"

#include "engine/input.h"
#include "engine/time.h"
#include "kits/vehicle_physics/ground_drive.h"

namespace kits {

SW_REGISTER_COMPONENT(BikeController)

void BikeController::onPhysicsStep() {
    const float dt = sw::Time::deltaTime();
    const float throttle = sw::mathf::clamp(sw::Input::getAxis("Vertical"), -1.0f, 1.0f);
    const float steer = sw::mathf::clamp(sw::Input::getAxis("Horizontal"), -1.0f, 1.0f);

    speed = driveOneStep(*this, {maxSpeed, reverseSpeed, acceleration, braking, steerSpeed}, speed, throttle, steer, dt);
}

void BikeController::onDisabled() { speed = 0.0f; }

} // namespace kits
