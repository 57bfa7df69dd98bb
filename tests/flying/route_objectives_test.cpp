// The route objectives of the flying levels in the real scene: waypoints, the meter of doors and
// charging stations, the door cut scenes of a car and a bike, the charge, the finish, water and the
// ledge switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time.h"
#include "flying/door_open_handler.h"
#include "tests/flying/flying_gameplay_fixture.h"

namespace steelwing::testing {
namespace {

// Plays the nodes of the flying levels by placing a vehicle in their trigger volumes, running
// physics steps or game seconds, and reading what has changed in the scene. At a door or a
// charging station the meter comes up, fills while the vehicle stays, and then the body turns
// kinematic for the node's scene. waitInNodeUntilTakenOver() covers the path up to that point, and
// the tests time the scene from there. Waits inside a test add up, so changing one shifts the
// checks after it. Objects are found by path or child index, so the checks depend on the scene's
// layout.
constexpr const char* level0 = "Chapters/Levels/Level0/";
constexpr const char* meter = "HUD/NodeMeter";
constexpr const char* station = "Chapters/Levels/ChargingStation";
// Where the nodes of level 0 stand, at the vehicle's height on the ground.
constexpr sw::Vec3 waypoint1{0, 0.5f, 30};
constexpr sw::Vec3 pickUp{0, 0.5f, 60};
constexpr sw::Vec3 dropOff{0, 0.5f, 120};
constexpr sw::Vec3 finishLine{0, 0.5f, 150};
constexpr sw::Vec3 chargingBay{25, 0.5f, 60};
constexpr sw::Vec3 openRoad{-100, 0.5f, -100};

// The meter comes up at the step the vehicle enters, fills at each of the next 286 and the
// node's action starts at the one after.
constexpr int stepsToFill = 1 + 286;

class RouteObjectivesTest : public FlyingGameplayTest {
protected:
    // Only for nodes of level 0, for example "Chapters/Levels/Level0/PickUp"; tests in other
    // levels build their own prefix.
    static std::string node(const std::string& name) { return level0 + name; }
    static DoorOpenHandler& door(const std::string& point) { return component<DoorOpenHandler>(point + "/Gate/Door"); }

    // Drives the vehicle into a node and waits there until the node has taken it over.
    void waitInNodeUntilTakenOver(sw::Vec3 at) {
        // The vehicle must stay put from here on, because leaving early empties the meter.
        parkAt(at);
        // At 0.0035 a step, 285 fills give 0.9975 and the 286th passes 1, which reads as exactly
        // 1. The body is still free at that point, so the two checks below pin the takeover to the
        // very next step.
        runPhysicsSteps(stepsToFill);
        ASSERT_FLOAT_EQ(fill(meter), 1.0f);
        ASSERT_FALSE(vehicleBody().isKinematic);
        runPhysicsSteps(1);
        ASSERT_TRUE(vehicleBody().isKinematic) << "held for the node's scene";
        ASSERT_FALSE(active(meter));
    }

    // A body that is not the player's vehicle.
    static sw::GameObject* strayBody(sw::Vec3 at) {
        // Collider and body let it set off triggers as a vehicle would; without gravity it stays
        // at the height where it was put.
        sw::GameObject* stray = sw::GameObject::create("Stray");
        stray->transform().setPosition(at);
        stray->addComponent<sw::BoxCollider>();
        stray->addComponent<sw::Rigidbody>()->useGravity = false;
        return stray;
    }
};

TEST_F(RouteObjectivesTest, AWaypointSwitchesItselfOffAndBringsUpTheNextNodeOneStepLater) {
    start(0);
    EXPECT_FALSE(active(node("PickUp")));
    parkAt(waypoint1);
    runPhysicsSteps(1);
    auto& linker = component<sw::BoxCollider>(node("Waypoint1"));
    EXPECT_FALSE(linker.enabled());
    EXPECT_FALSE(active(node("PickUp")));
    // Long enough for the one further step that the next node needs after the waypoint's collider
    // has gone off.
    runGameSeconds(0.04);
    EXPECT_TRUE(active(node("PickUp")));
}

TEST_F(RouteObjectivesTest, TheMeterFillsOnlyForTheVehicleAndEmptiesWhenItLeavesEarly) {
    start(0);
    // The pick-up is off until waypoint 1 has been passed, so the test switches it on itself
    // instead of driving the route.
    object(node("PickUp")).setActive(true);
    sw::GameObject* stray = strayBody(pickUp);
    runPhysicsSteps(20);
    EXPECT_TRUE(active(meter)) << "anything coming in shows the meter";
    EXPECT_FLOAT_EQ(fill(meter), 0.0f) << "only the vehicle fills it";
    // The stray goes before the vehicle arrives, so the filling below is owed to the vehicle
    // alone.
    sw::GameObject::destroy(stray);

    parkAt(pickUp);
    // One step to bring the meter up and 100 to fill it: 100 * 0.0035 = 0.35.
    runPhysicsSteps(101);
    EXPECT_NEAR(fill(meter), 100 * 0.0035f, 1e-4f);
    parkAt(openRoad);
    runPhysicsSteps(1);
    EXPECT_FALSE(active(meter));
    EXPECT_FLOAT_EQ(fill(meter), 0.0f);

    parkAt(pickUp);
    // One step shows the meter and one fills it. Had the earlier 0.35 been kept, this would read
    // about 0.3535.
    runPhysicsSteps(2);
    EXPECT_TRUE(active(meter));
    EXPECT_NEAR(fill(meter), 0.0035f, 1e-6f) << "coming back starts again from empty";
}

TEST_F(RouteObjectivesTest, ACarBoardsItsPassengerThroughItsLeftDoorAndGoesOnToTheNextNode) {
    // Vehicle 3 is a car, while 0 and 1 are bikes; the two kinds have different boarding scenes
    // and cameras.
    start(3);
    object(node("PickUp")).setActive(true);
    sw::GameObject& car = vehicle();
    // Child 3 of the car is the passenger group, its first child the seated figure, and the
    // figure's first child carries the animator. Reordering the car's children breaks these
    // lookups.
    sw::GameObject& group = childAt(car, {3});
    sw::GameObject& figure = childAt(group, {0});
    auto& passenger = on<sw::Animator>(childAt(figure, {0}));
    auto& leftDoor = on<sw::Animation>(childAt(car, {7, 0, 1}));
    waitInNodeUntilTakenOver(pickUp);

    EXPECT_FALSE(door(node("PickUp")).check);
    EXPECT_FALSE(on<sw::MeshRenderer>(object(node("PickUp/Gate/Door"))).enabled());
    EXPECT_TRUE(group.activeSelf());
    EXPECT_TRUE(figure.activeSelf());
    ASSERT_EQ(group.childCount(), 2u) << "the walking passenger's copy joins the group";
    // A handle, unlike a plain pointer, can still be asked after the object is destroyed; the
    // check near the end relies on that.
    const sw::Handle<sw::GameObject> copy = &childAt(group, {1});
    EXPECT_EQ(object(car.path() + "/PassengerGroup/PassengerWalkIn").transform().localPosition(), sw::Vec3::zero());
    EXPECT_FALSE(active("Cameras/CarCamera"));

    // Counted from the takeover, the checks fall at 3.5, 4.5, 7.5 and 8.5 s.
    runGameSeconds(3.5);
    EXPECT_TRUE(passenger.getBool("CarOpen"));
    runGameSeconds(1.0);
    EXPECT_EQ(leftDoor.currentClip(), "LeftDoorOpeningAnimation_Car");
    runGameSeconds(3.0);
    EXPECT_EQ(leftDoor.currentClip(), "LeftDoorClosingAnimation_Car");
    // The passenger is shortened to 0.8 of its height during the scene and must be back at 1 when
    // it ends, or the next boarding would start with a squashed figure.
    EXPECT_FLOAT_EQ(passenger.transform().localScale().y, 0.8f);
    EXPECT_TRUE(vehicleBody().isKinematic);
    runGameSeconds(1.0);

    EXPECT_FALSE(group.activeSelf());
    EXPECT_FALSE(figure.activeSelf());
    // Boarding clears the flag again, whereas a drop-off leaves it set.
    EXPECT_FALSE(passenger.getBool("CarOpen"));
    EXPECT_FLOAT_EQ(passenger.transform().localScale().y, 1.0f);
    EXPECT_FALSE(vehicleBody().isKinematic);
    EXPECT_TRUE(active("Cameras/CarCamera"));
    EXPECT_FALSE(copy) << "the copy is gone";
    // The flag was false during the scene; being true again, the door could take a vehicle once
    // more.
    EXPECT_TRUE(door(node("PickUp")).check);
    EXPECT_FALSE(object(node("PickUp/Gate/Door")).activeSelf()) << "the door puts itself away";
    EXPECT_TRUE(active(node("Waypoint2")));
}

TEST_F(RouteObjectivesTest, ACarLetsItsPassengerOutAndItsAnimatorKeepsTheDoorOpenFlag) {
    start(4);
    object(node("DropOff")).setActive(true);
    sw::GameObject& car = vehicle();
    // The same figure as in the boarding test, reached in one go: group 3, figure 0, animator 0.
    auto& passenger = on<sw::Animator>(childAt(car, {3, 0, 0}));
    waitInNodeUntilTakenOver(dropOff);
    EXPECT_TRUE(childAt(car, {3, 0}).activeInHierarchy());
    // Set as soon as the vehicle is held, with no walk to the car first as there is when boarding.
    EXPECT_TRUE(passenger.getBool("CarOpen"));
    EXPECT_FALSE(active("Cameras/CarCamera"));

    // The drop-off is over by 5.05 s; a boarding still holds the car at 7.5 s.
    runGameSeconds(5.05);
    EXPECT_FALSE(childAt(car, {3}).activeSelf());
    EXPECT_TRUE(passenger.getBool("CarOpen"));
    EXPECT_FALSE(vehicleBody().isKinematic);
    EXPECT_TRUE(active("Cameras/CarCamera"));
    EXPECT_TRUE(active(node("Finish")));
    EXPECT_FALSE(object(node("DropOff/Gate/Door")).activeSelf());
}

TEST_F(RouteObjectivesTest, ABikeBoardsBehindTheFadeAndCarriesThePassengerOnTheSeat) {
    start(0);
    object(node("PickUp")).setActive(true);
    const std::string bike = "Vehicles/Bike0/";
    waitInNodeUntilTakenOver(pickUp);
    EXPECT_TRUE(active(bike + "BoardingScene"));
    // The walking copy is the scene's only child, so index 0 below is certain to be it.
    ASSERT_EQ(object(bike + "BoardingScene").childCount(), 1u);
    const sw::Handle<sw::GameObject> copy = &childAt(object(bike + "BoardingScene"), {0});
    EXPECT_FALSE(active("Cameras/BikeCamera"));

    // The passenger moves to the seat between 2 and 3 s, after the fade has come up, so the player
    // does not see the swap.
    runGameSeconds(2.0);
    EXPECT_TRUE(active("HUD/FadeInFadeOut"));
    EXPECT_FALSE(active(bike + "Passenger"));
    runGameSeconds(1.0);
    EXPECT_TRUE(active(bike + "Passenger"));
    // At 3 s the copy is only switched off; the handle shows below that it is destroyed by 5 s.
    EXPECT_FALSE(object(bike + "BoardingScene/PassengerWalkIn").activeSelf());
    runGameSeconds(2.0);
    EXPECT_FALSE(active("HUD/FadeInFadeOut"));
    EXPECT_FALSE(active(bike + "BoardingScene"));
    EXPECT_FALSE(vehicleBody().isKinematic);
    EXPECT_TRUE(active("Cameras/BikeCamera"));
    EXPECT_FALSE(copy);
    EXPECT_TRUE(active(node("Waypoint2")));
}

TEST_F(RouteObjectivesTest, ABikeDropsItsPassengerBehindTheFadeAndTheLevelGoesOn) {
    start(1);
    // No boarding took place in this test, so the passenger is put on the seat by hand.
    object("Vehicles/Bike1/Passenger").setActive(true);
    object(node("DropOff")).setActive(true);
    const std::string bike = "Vehicles/Bike1/";
    waitInNodeUntilTakenOver(dropOff);
    // The checks fall at 1, 3 and 5.5 s: fade up, passenger walking off in the leaving scene, then
    // control back with the player.
    runGameSeconds(1.0);
    EXPECT_TRUE(active("HUD/FadeInFadeOut"));
    runGameSeconds(2.0);
    EXPECT_FALSE(active(bike + "Passenger"));
    EXPECT_TRUE(active(bike + "LeavingScene"));
    EXPECT_EQ(object(bike + "LeavingScene").childCount(), 1u) << "the passenger walks off";
    EXPECT_FALSE(active("Cameras/BikeCamera"));
    runGameSeconds(2.5);
    EXPECT_FALSE(active(bike + "LeavingScene"));
    EXPECT_FALSE(active("HUD/FadeInFadeOut"));
    EXPECT_TRUE(active("Cameras/BikeCamera"));
    EXPECT_FALSE(vehicleBody().isKinematic);
    EXPECT_TRUE(active(node("Finish")));
}

TEST_F(RouteObjectivesTest, TheLastDropOffCompletesTheLevelAndBringsUpNoFurtherNode) {
    // Vehicle 0, chapter 0, level 2.
    start(0, 0, 2);
    const std::string level2 = "Chapters/Levels/Level2/";
    object(level2 + "DropOff").setActive(true);
    object("Vehicles/Bike0/Passenger").setActive(true);
    waitInNodeUntilTakenOver({-60, 0.5f, 110});
    // The level must not be complete at 5.5 s but must be by 6.55 s, which leaves the drop-off
    // scene time to play out first.
    runGameSeconds(5.5);
    EXPECT_FALSE(active("HUD/LevelComplete"));
    runGameSeconds(1.05);
    EXPECT_TRUE(active("HUD/LevelComplete"));
    EXPECT_FALSE(active("HUD/PlayerUI"));
    EXPECT_FALSE(object(level2 + "DropOff/Gate/Door").activeSelf());
    // Another node of this level stays off, since completing the level replaces the step to a next
    // node.
    EXPECT_FALSE(object(level2 + "AirGate").activeSelf());
}

// With two drop-off points the draw is among the first only; the pick-up point goes with its door.
TEST_F(RouteObjectivesTest, InTheEndlessRunEveryBoardingWithTwoDropOffsLeadsToTheFirst) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Put in before start(), so draws made while the run starts follow the seed too.
        runtime.setRandomSource(std::make_unique<sw::SeededRandom>(seed));
        start(0, LevelManager::endlessChapter);
        levelManager().dropingPositions.resize(2);
        // Either point may be drawn. If neither is up, this falls back to PickUp1 and the
        // assertion below stops the test.
        const std::string first = active("Chapters/Endless/PickUps/PickUp0") ? "PickUp0" : "PickUp1";
        const std::string point = "Chapters/Endless/PickUps/" + first;
        ASSERT_TRUE(active(point));
        // Parks half a unit below the point's origin: a point at height 1 gives the 0.5 used by
        // the constants above.
        waitInNodeUntilTakenOver(object(point).transform().position() + sw::Vec3{0, -0.5f, 0});
        runGameSeconds(5.05);
        EXPECT_TRUE(active("Chapters/Endless/DropOffs/DropOff0"));
        EXPECT_FALSE(active("Chapters/Endless/DropOffs/DropOff1"));
        EXPECT_FALSE(object(point).activeSelf()) << "the whole pick-up point goes";
        // Only the door's own flag is read, as its parent is off. It has to stay on so that the
        // door shows when the point is switched on again.
        EXPECT_TRUE(object(point + "/Gate/Door").activeSelf());
        EXPECT_TRUE(door(point).check) << "ready for the next time it is drawn";
    }
}

TEST_F(RouteObjectivesTest, AChargeHoldsTheVehicleForItsFullLengthRefuelsAndTheStationRests) {
    start(0);
    // Well below full, so the refill to 1 can be told from a tank that was never touched.
    setFuel(0.4f);
    waitInNodeUntilTakenOver(chargingBay);
    const double heldAt = runtime.gameClock();
    EXPECT_FALSE(component<sw::BoxCollider>(station).enabled());
    EXPECT_TRUE(active(std::string(station) + "/StationCamera"));
    EXPECT_FALSE(active("Cameras/BikeCamera"));

    // The checks fall at 0.75, 2.75 and 3.35 s after the hold began. At the first the bar has only
    // just started, so fuel is still near 0.4.
    runGameSeconds(0.75);
    EXPECT_FALSE(on<sw::MeshRenderer>(object(station)).enabled());
    EXPECT_TRUE(active(std::string(station) + "/ChargingEffect"));
    EXPECT_TRUE(active("HUD/ChargingBar"));
    EXPECT_LT(fuel(), 0.5f);

    // The bar fills one step a frame, 101 steps; the ground camera returns 2.5 s after its first.
    runGameSeconds(2.0);
    EXPECT_NEAR(fuel(), 1.0f, 0.01f);
    EXPECT_FALSE(active("HUD/ChargingBar"));
    EXPECT_FALSE(active(std::string(station) + "/ChargingEffect"));
    EXPECT_TRUE(active(std::string(station) + "/StationCamera"));
    runGameSeconds(0.6);
    EXPECT_FALSE(active(std::string(station) + "/StationCamera"));
    EXPECT_TRUE(active("Cameras/BikeCamera"));

    while (vehicleBody().isKinematic) runtime.runFrame();
    // The loop above stops at the first frame with a free body, so the time is exact to a frame;
    // the tolerance accepts 4.7 s up to 4.7 s plus two frames.
    const double frame = runtime.options().frameSeconds;
    EXPECT_NEAR(runtime.gameClock() - heldAt, 4.7 + frame, frame) << "held 4.7 s and a frame";

    // The rest: 15 s from the end of the bar, trigger and mesh off, then the station is back.
    parkAt(openRoad);
    // Release came at about 4.7 s, so these checks fall near 16.7 and 17.7 s. A rest of 15 s fits
    // if the bar ended between 1.7 and 2.7 s.
    runGameSeconds(12.0);
    EXPECT_FALSE(component<sw::BoxCollider>(station).enabled());
    runGameSeconds(1.0);
    EXPECT_TRUE(component<sw::BoxCollider>(station).enabled());
    EXPECT_TRUE(on<sw::MeshRenderer>(object(station)).enabled());
}

TEST_F(RouteObjectivesTest, TheFinishCompletesTheLevelOnceAndUnlocksTheNext) {
    start(0);
    object(node("Finish")).setActive(true);
    parkAt(finishLine);
    runGameSeconds(0.9);
    EXPECT_FALSE(active("HUD/LevelComplete"));
    runGameSeconds(0.2);
    EXPECT_TRUE(active("HUD/LevelComplete"));
    EXPECT_EQ(GameConstantsLightBike::getSnowLevel(), 1);

    // Hidden by hand, so a second completion would show by bringing the panel up again.
    object("HUD/LevelComplete").setActive(false);
    parkAt(openRoad);
    // Time outside the trigger, so that the return counts as a new entry. The 1.5 s afterwards is
    // longer than the 1.1 s within which the first completion came.
    runGameSeconds(0.2);
    parkAt(finishLine);
    runGameSeconds(1.5);
    EXPECT_FALSE(active("HUD/LevelComplete")) << "the finish counts once";
}

TEST_F(RouteObjectivesTest, WaterDrownsTheVehicleOnlyAndTheLedgeFootSwitchesOnTheTop) {
    start(0);
    // The same spot is used for the stray and then the vehicle, so only the kind of body differs.
    strayBody({-60, 0.5f, 60});
    runPhysicsSteps(2);
    EXPECT_FALSE(active("HUD/VehicleDrowned"));
    parkAt({-60, 0.5f, 60});
    runPhysicsSteps(2);
    EXPECT_TRUE(active("HUD/VehicleDrowned"));

    start(0, 0, 4);
    const std::string level4 = "Chapters/Levels/Level4/";
    EXPECT_FALSE(component<sw::BoxCollider>(level4 + "CliffTop").enabled());
    parkAt({100, 0.5f, -20});
    runPhysicsSteps(3);
    EXPECT_FALSE(active(level4 + "Finish")) << "the top does not count before the foot";
    // The vehicle leaves the top before the foot is touched, so that it enters anew once the top's
    // collider is on.
    parkAt(openRoad);
    strayBody({100, 0.5f, -60});
    runPhysicsSteps(2);
    EXPECT_TRUE(component<sw::BoxCollider>(level4 + "CliffTop").enabled()) << "any body at the foot";
    parkAt({100, 0.5f, -20});
    runPhysicsSteps(4);
    EXPECT_TRUE(active(level4 + "Finish"));
}

} // namespace
} // namespace steelwing::testing
