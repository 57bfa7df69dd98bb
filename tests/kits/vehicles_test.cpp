/*
 * Drives bikes, cars and flying vehicles through their controllers and checks the motion that
 * comes out. Input arrives by input axes, by on-screen buttons assigned to the controller, or by a
 * field on the controller itself; simulated time then turns it into speed, position and heading.
 * Two camera tests check placement relative to the followed vehicle, and the last test runs the
 * three kinds of vehicle against a kinematic body.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kits/bike/bike_camera.h"
#include "kits/flight/flight_system.h"
#include "kits/bike/bike_controller.h"
#include "kits/vehicle_physics/car_camera.h"
#include "kits/vehicle_physics/car_control_button.h"
#include "kits/vehicle_physics/car_controller.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

TEST_F(KitTest, ABikeRidesOnTheThrottleAndStopsWhenItsControllerIsOff) {
    sw::GameObject* bike = object("Bike");
    auto* rider = bike->addComponent<BikeController>();
    runtime.input().setAxis("Vertical", 1.0f);
    runSeconds(1.0);
    // From a standstill the speed is acceleration times time, here one second's worth; the
    // tolerance leaves room for stepping in whole frames.
    EXPECT_NEAR(rider->speed, rider->acceleration * 1.0f, 0.15f);
    EXPECT_GT(bike->transform().position().z, 2.0f);

    runtime.input().setAxis("Horizontal", 1.0f); // steers right once moving
    runSeconds(0.5);
    EXPECT_GT(bike->transform().eulerAngles().y, 10.0f);
    EXPECT_LT(bike->transform().eulerAngles().y, 90.0f);

    // Both axes are still held at 1, so it is the disabling that stops the bike. The speed must be
    // zero at once, before another frame runs.
    rider->setEnabled(false);
    EXPECT_FLOAT_EQ(rider->speed, 0.0f);
    const sw::Vec3 parked = bike->transform().position();
    runSeconds(0.5);
    EXPECT_EQ(bike->transform().position(), parked);
}

TEST_F(KitTest, TheBikeCameraStartsBehindItsTarget) {
    sw::GameObject* bike = object("Bike", {5, 0, 5});
    sw::GameObject* cam = object("Cam");
    auto* follow = cam->addComponent<BikeCamera>();
    follow->target = &bike->transform();
    // Places the camera without a frame having run. The bike faces +z, so behind it means a
    // smaller z: 5 minus the distance.
    follow->startFollowing();
    EXPECT_TRUE(sw::approxEqual(cam->transform().position(), {5, follow->height, 5 - follow->distance}, 1e-5f));
}

TEST_F(KitTest, ACarDrivesOnItsOnScreenPedalsAndItsCameraFollowsThePlayerCar) {
    sw::GameObject* car = object("Car");
    auto* driver = car->addComponent<CarController>();
    auto* gas = object("Gas")->addComponent<CarControlButton>();
    auto* left = object("Left")->addComponent<CarControlButton>();
    driver->gasPedal = gas;
    driver->leftButton = left;
    sw::GameObject* cam = object("Cam");
    auto* follow = cam->addComponent<CarCamera>();
    follow->playerCar = driver;
    // With zero sharpness the camera sits exactly at its desired position with no lag, which the
    // comparison below relies on.
    follow->sharpness = 0.0f;

    runSeconds(1.0);
    EXPECT_FLOAT_EQ(driver->speed, 0.0f);
    gas->press();
    runSeconds(1.0);
    EXPECT_GT(driver->speed, 7.0f);
    left->press();
    runSeconds(0.5);
    // Yaw reads from 0 to 360, so a left turn wraps: 20 degrees to the left reads as 340. Above
    // 270 means the car has turned left by less than a quarter circle.
    EXPECT_GT(car->transform().eulerAngles().y, 270.0f); // turned left
    EXPECT_TRUE(sw::approxEqual(cam->transform().position(), follow->desiredPosition(), 1e-4f));

    gas->setEnabled(false); // a hidden pedal lets go
    EXPECT_FALSE(gas->pressed);
}

// A cut scene holds a vehicle by making its body kinematic: whatever drives it, it stays where it
// is and keeps its heading until the body is let go again.
TEST_F(KitTest, AKinematicBodyHoldsEveryKindOfVehicleInPlace) {
    const auto onBike = [](sw::GameObject* v) { v->addComponent<BikeController>(); };
    const auto inCar = [](sw::GameObject* v) { v->addComponent<CarController>(); };
    // The yaw is set on the component here, while the bike and the car take their steering from
    // the axes set below.
    const auto flying = [](sw::GameObject* v) { v->addComponent<FlightSystem>()->yawInput = 1.0f; };
    const std::function<void(sw::GameObject*)> drivers[] = {onBike, inCar, flying};
    runtime.input().setAxis("Vertical", 1.0f);
    runtime.input().setAxis("Horizontal", 1.0f);
    for (const auto& drive : drivers) {
        sw::GameObject* vehicle = object("Vehicle", {3, 0, 3});
        sw::Rigidbody* held = body(vehicle);
        // Set before the driver is added, so the controller never gets a step with a free body.
        held->isKinematic = true;
        drive(vehicle);
        runSeconds(1.0);
        EXPECT_EQ(vehicle->transform().position(), (sw::Vec3{3, 0, 3}));
        EXPECT_EQ(vehicle->transform().rotation(), sw::Quat::identity());

        held->isKinematic = false;
        runSeconds(0.5);
        // Nothing touches the inputs after the release, so the vehicle must pick up the ones still
        // held and cover more than half a unit from z 3.
        EXPECT_GT(vehicle->transform().position().z, 3.5f) << "let go, it drives on";
        sw::GameObject::destroy(vehicle);
        // Lets the destruction go through before the next vehicle is built on the same spot.
        runFrames(1);
    }
}

} // namespace
} // namespace kits::testing
