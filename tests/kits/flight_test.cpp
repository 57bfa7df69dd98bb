/*
 * Flies vehicles for a second or a frame at a time and checks where they end up, then covers
 * damage, death and the chase camera. FlightSystem does the moving; FlightInput feeds it steering
 * and a speed taken from saved choices, and AircraftDamage turns it off when the aircraft is
 * destroyed. Hits and destruction are announced through events shared by all aircraft, while death
 * hooks are components on the aircraft itself. Each part is tested on objects built in the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/save_store.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/flight/death_hook.h"
#include "kits/flight/flight_camera.h"
#include "kits/flight/flight_input.h"
#include "kits/flight/flight_system.h"
#include "kits/flight/player_flight_controller.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

// Records what the aircraft's death hooks are told.
std::vector<sw::GameObject*> killers;
class RecordingHook : public DeathHook {
public:
    void OnDead(sw::GameObject* killer) override { killers.push_back(killer); }
    SW_COMPONENT(RecordingHook)
};

TEST_F(KitTest, AFlightSystemFliesForwardAtItsSpeedAndTurnsByItsInput) {
    sw::GameObject* jet = object("Jet", {0, 10, 0});
    auto* flight = jet->addComponent<FlightSystem>();
    flight->Speed = 10.0f;
    runSeconds(1.0);
    EXPECT_NEAR(jet->transform().position().z, 10.0f, 0.25f);
    EXPECT_FLOAT_EQ(jet->transform().position().y, 10.0f);

    flight->yawInput = 1.0f;
    runSeconds(1.0);
    // Full input for one second turns the jet from heading 0 by about turnSpeed degrees.
    EXPECT_NEAR(jet->transform().eulerAngles().y, flight->turnSpeed, 2.0f);
}

TEST_F(KitTest, TheFlightInputSteersAndTakesItsSpeedFromTheGaragesChoice) {
    struct Case {
        int bike, car;
        std::string bikeKey, carKey;
        float speed;
    };
    // A chosen bike gives 5 even when a car is chosen too, a car alone gives 15, and with neither
    // the speed set beforehand stays.
    const Case cases[] = {
        {1, 0, "BikeSelected", "CarSelected", 5},  {0, 1, "BikeSelected", "CarSelected", 15},
        {1, 1, "BikeSelected", "CarSelected", 5},  {0, 0, "BikeSelected", "CarSelected", 42},
        {1, 1, "", "", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bike << c.car << c.bikeKey);
        runtime.saves().setInt("BikeSelected", c.bike);
        runtime.saves().setInt("CarSelected", c.car);
        sw::GameObject* vehicle = object("Vehicle");
        auto* flight = vehicle->addComponent<FlightSystem>();
        // Differs from both vehicle speeds, so an untouched speed can be told from a chosen one.
        // It is set before the frame in which the input applies its choice.
        flight->Speed = 42.0f;
        auto* input = vehicle->addComponent<FlightInput>();
        input->bikeSelectedKey = c.bikeKey;
        input->carSelectedKey = c.carKey;
        runtime.input().setAxis("Horizontal", 0.5f);
        runFrames(1);
        EXPECT_FLOAT_EQ(flight->Speed, c.speed);
        EXPECT_FLOAT_EQ(flight->yawInput, 0.5f);
        // Destruction takes effect at the end of a frame, so one more is run to have the vehicle
        // gone before the next case.
        sw::GameObject::destroy(vehicle);
        runFrames(1);
    }
}

TEST_F(KitTest, AnAircraftIsDestroyedOnceAndItsDeathHooksLearnWhoDidIt) {
    // The list is global and would otherwise still hold entries from an earlier run of this test
    // in the same process.
    killers.clear();
    sw::GameObject* player = object("PlayerJet");
    sw::GameObject* cockpit = sw::GameObject::create("Cockpit", &player->transform());
    cockpit->addComponent<PlayerFlightController>();
    sw::GameObject* enemy = object("EnemyJet");
    auto* flight = enemy->addComponent<FlightSystem>();
    enemy->addComponent<RecordingHook>();
    auto* damage = enemy->addComponent<AircraftDamage>();
    damage->hitPoints = 30.0f;

    int hits = 0, destroyed = 0;
    // The callbacks write to the counters by reference. The listeners are declared after them, so
    // they unsubscribe before the counters go.
    Listener<AircraftDamage::Hit> onHit(AircraftDamage::AircraftHit, [&](sw::GameObject* a) {
        EXPECT_EQ(a, enemy);
        ++hits;
    });
    Listener<AircraftDamage::Destroyed> onDestroyed(AircraftDamage::AircraftDestroyed,
                                                    [&](sw::GameObject*, sw::GameObject* by) {
                                                        EXPECT_EQ(by, player);
                                                        ++destroyed;
                                                    });
    // 30 points less 20 leaves 10, so no hook is called yet. The second 20 destroys the aircraft
    // and names the player; the third finds it destroyed and adds neither a hit nor a second
    // death.
    damage->applyDamage(20.0f, player);
    EXPECT_TRUE(killers.empty());
    damage->applyDamage(20.0f, player);
    damage->applyDamage(20.0f, nullptr);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(killers.size(), 1u);
    EXPECT_EQ(killers[0], player);
    EXPECT_TRUE(damage->isDestroyed);
    EXPECT_FALSE(flight->enabled());
    // The controller sits on the cockpit, a child, yet asking about the jet above it finds it.
    EXPECT_TRUE(PlayerFlightController::isOnOrUnder(*player));
    EXPECT_FALSE(PlayerFlightController::isOnOrUnder(*enemy));
}

TEST_F(KitTest, TheFlightCameraSitsBehindAndAboveItsTargetByItsOffset) {
    sw::GameObject* jet = object("Jet", {0, 10, 0});
    jet->transform().setEulerAngles({0, 90, 0}); // flying along +x
    sw::GameObject* cam = object("Cam");
    auto* follow = cam->addComponent<FlightCamera>();
    follow->target = jet;
    // The x is the distance behind, the y a height as a share of that distance, and a z of 0 means
    // no easing. From the jet at (0, 10, 0) flying along +x: 20 back gives x -20, and 20 * 0.4 = 8
    // up gives y 18.
    follow->offset = {20.0f, 0.4f, 0.0f};
    runFrames(1);
    EXPECT_TRUE(sw::approxEqual(cam->transform().position(), {-20, 18, 0}, 1e-4f));
    EXPECT_TRUE(sw::approxEqual(cam->transform().forward(), sw::normalized(sw::Vec3{20, -8, 0}), 1e-4f));

    follow->offset.z = 5.0f; // eased: part of the way in one frame
    // The jet jumps 10 along x, which moves the camera's goal from x -20 to -10; after one eased
    // frame it must lie strictly between them.
    jet->transform().setPosition({10, 10, 0});
    runFrames(1);
    EXPECT_GT(cam->transform().position().x, -20.0f);
    EXPECT_LT(cam->transform().position().x, -10.0f);
}

} // namespace
} // namespace kits::testing
