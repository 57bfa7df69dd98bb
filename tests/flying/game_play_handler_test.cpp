// The flying mode's gameplay controller in its real scene: the vehicle it brings up, the form
// conversions, the fuel gauge and its freezes, the distance count and the unlocks it earns, and
// its dialog buttons.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/time.h"
#include "flying/ads_plugin.h"
#include "kits/bike/bike_camera.h"
#include "kits/bike/bike_controller.h"
#include "kits/flight/flight_camera.h"
#include "kits/flight/flight_input.h"
#include "kits/flight/flight_system.h"
#include "kits/minimap/minimap.h"
#include "kits/vehicle_physics/car_camera.h"
#include "kits/vehicle_physics/car_controller.h"
#include "tests/flying/flying_gameplay_fixture.h"

namespace steelwing::testing {
namespace {

// Drives the flying gameplay scene and checks what its controller leaves in the vehicle, the
// cameras, the HUD, the clock and the save store. Each fixture test calls start with a vehicle
// number, then presses HUD buttons or sets fuel and position directly, steps time and reads the
// results. Waits that run into a freeze are stepped in real seconds, because a freeze sets the
// time scale to zero. The frame-rate test builds its own runtimes instead, since each of its runs
// needs a different frame length.
template <class C>
bool enabledOn(const sw::GameObject& o) {
    const C* c = o.getComponent<C>();
    // A missing component reads the same as a disabled one, so a false result does not prove that
    // the component is there.
    return c && c->enabled();
}

class GamePlayHandlerTest : public FlyingGameplayTest {
protected:
    // Under the driving HUD.
    static bool uiActive(const std::string& name) { return active("HUD/PlayerUI/" + name); }
};

TEST_F(GamePlayHandlerTest, ABikeStartsAloneOnTheGroundWithItsControlsAndCameras) {
    start(1);
    sw::GameObject& bike = vehicle();
    EXPECT_EQ(&bike, &object("Vehicles/Bike1"));
    EXPECT_EQ(controller().bikeSelected, 1);
    EXPECT_EQ(controller().carSelected, 0);
    EXPECT_TRUE(bike.activeInHierarchy());
    // The array is indexed by vehicle number and covers cars as well as bikes. The samples are
    // both ends and the pair 2 and 3, where bikes give way to cars.
    for (int n : {0, 2, 3, 6}) EXPECT_FALSE(controller().bikes[static_cast<std::size_t>(n)]->activeSelf()) << n;

    // The ground controller and the two flight components take turns: on the ground the first is
    // enabled and the others are off.
    EXPECT_TRUE(enabledOn<kits::BikeController>(bike));
    EXPECT_FALSE(enabledOn<kits::FlightSystem>(bike));
    EXPECT_FALSE(enabledOn<kits::FlightInput>(bike));
    EXPECT_FLOAT_EQ(vehicleBody().mass, GamePlay_Handler::bikeMass);
    EXPECT_TRUE(vehicleBody().useGravity);

    EXPECT_TRUE(uiActive("BikeUI"));
    EXPECT_TRUE(uiActive("FlyingBikeConversionButtons/ConvertToFly"));
    EXPECT_FALSE(uiActive("FlyingBikeConversionButtons/ConvertToBike"));
    EXPECT_FALSE(uiActive("FlyingCarConversionButtons"));
    EXPECT_FALSE(uiActive("FlyingUI"));
    EXPECT_FALSE(uiActive("FlyCameraRotation"));
    EXPECT_FALSE(uiActive("CarCameraRotation"));

    EXPECT_TRUE(active("Cameras/BikeCamera"));
    EXPECT_FALSE(active("Cameras/FlyingCamera"));
    EXPECT_EQ(component<kits::BikeCamera>("Cameras/BikeCamera").target.get(), &bike.transform());
    EXPECT_EQ(component<kits::Minimap>("MinimapRig/MinimapCamera").target.get(), &bike.transform());
    // Starting has already burnt one frame of fuel. The rate is 0.01 a second at the default
    // speed, so a 1/60 s frame leaves about 0.99983.
    EXPECT_FLOAT_EQ(fuel(), 1.0f - 0.01f * sw::Time::deltaTime());
}

TEST_F(GamePlayHandlerTest, ACarStartsOnTheGroundWithTheCarControlsAndTheCarCamera) {
    start(4);
    sw::GameObject& car = vehicle();
    EXPECT_EQ(&car, &object("Vehicles/Car4"));
    EXPECT_EQ(controller().carSelected, 1);
    EXPECT_EQ(controller().bikeSelected, 0);
    EXPECT_TRUE(enabledOn<kits::CarController>(car));
    EXPECT_FALSE(enabledOn<kits::FlightSystem>(car));
    EXPECT_FLOAT_EQ(vehicleBody().mass, GamePlay_Handler::carMass);

    EXPECT_TRUE(uiActive("CarUI"));
    EXPECT_TRUE(uiActive("FlyingCarConversionButtons/ConvertToFlyingCar"));
    EXPECT_FALSE(uiActive("FlyingCarConversionButtons/ConvertToCar"));
    EXPECT_FALSE(uiActive("FlyingBikeConversionButtons"));
    EXPECT_FALSE(uiActive("CarFlyingUI"));
    EXPECT_TRUE(uiActive("CarCameraRotation"));
    EXPECT_TRUE(active("Cameras/CarCamera"));
    // The car camera holds the controller component, where the bike camera holds the bike's
    // transform.
    EXPECT_EQ(component<kits::CarCamera>("Cameras/CarCamera").playerCar.get(), car.getComponent<kits::CarController>());
}

// Whatever shows vehicle 0 while another vehicle is in play, it goes one second after the start.
TEST_F(GamePlayHandlerTest, VehicleZeroIsPutAwayASecondAfterTheStartUnlessItIsTheOneInPlay) {
    // Vehicle 0 must stay when it was chosen and go when it was not, so both cases run.
    for (int number : {0, 5}) {
        SCOPED_TRACE(number);
        start(number);
        sw::GameObject& first = object("Vehicles/Bike0");
        // Shown by hand, so that there is something to put away when vehicle 5 is in play.
        first.setActive(true);
        runGameSeconds(0.9);
        EXPECT_TRUE(first.activeSelf());
        // 0.9 s and then 0.15 s more bracket the one-second mark, so both an early and a late
        // change fail.
        runGameSeconds(0.15);
        EXPECT_EQ(first.activeSelf(), number == 0);
    }
}

TEST_F(GamePlayHandlerTest, ABikeFliesAndLandsAtOncePlayingItsConversionBothWays) {
    start(2);
    sw::GameObject& bike = vehicle();
    auto& clip = on<sw::Animation>(bike);

    click("HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToFly");
    EXPECT_FALSE(uiActive("BikeUI"));
    EXPECT_TRUE(uiActive("FlyingUI"));
    EXPECT_TRUE(uiActive("FlyingBikeConversionButtons/ConvertToBike"));
    EXPECT_FALSE(uiActive("FlyingBikeConversionButtons/ConvertToFly"));
    EXPECT_TRUE(uiActive("FlyCameraRotation"));
    EXPECT_FALSE(enabledOn<kits::BikeController>(bike));
    EXPECT_TRUE(enabledOn<kits::FlightSystem>(bike));
    EXPECT_TRUE(enabledOn<kits::FlightInput>(bike));
    EXPECT_FALSE(vehicleBody().useGravity);
    EXPECT_FLOAT_EQ(vehicleBody().mass, GamePlay_Handler::bikeMass);
    // Taken while flying and kept, because the landing checks below look at this same object
    // again.
    sw::GameObject& camera = *controller().flyingCamera;
    EXPECT_TRUE(camera.activeInHierarchy());
    EXPECT_EQ(camera.parent(), &bike);
    EXPECT_EQ(on<kits::FlightCamera>(camera).target.get(), &bike);
    // The offset depends on the vehicle: bike 2 gets this one, car 3 gets {7, 0.3, 7} in the next
    // test.
    EXPECT_EQ(on<kits::FlightCamera>(camera).offset, (sw::Vec3{20, 0.4f, 5}));
    EXPECT_TRUE(clip.isPlaying("FlyingAnim"));
    EXPECT_FLOAT_EQ(clip.speed("FlyingAnim"), 1.0f);
    EXPECT_FALSE(active("Cameras/BikeCamera"));

    click("HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToBike");
    EXPECT_TRUE(uiActive("BikeUI"));
    EXPECT_FALSE(uiActive("FlyingUI"));
    EXPECT_TRUE(uiActive("FlyingBikeConversionButtons/ConvertToFly"));
    EXPECT_FALSE(uiActive("FlyCameraRotation"));
    EXPECT_TRUE(enabledOn<kits::BikeController>(bike));
    EXPECT_FALSE(enabledOn<kits::FlightSystem>(bike));
    EXPECT_TRUE(vehicleBody().useGravity);
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_EQ(camera.parent(), &bike) << "the flight camera stays with the vehicle";
    EXPECT_TRUE(active("Cameras/BikeCamera"));
    EXPECT_EQ(component<kits::BikeCamera>("Cameras/BikeCamera").target.get(), &bike.transform());
    // Landing uses the same clip as take-off with its speed negated, so a vehicle needs one clip
    // for both directions.
    EXPECT_FLOAT_EQ(clip.speed("FlyingAnim"), -1.0f);
    EXPECT_TRUE(clip.isPlaying("FlyingAnim"));
}

TEST_F(GamePlayHandlerTest, ACarFliesWithItsRollHeldAndLandsWithNoConstraints) {
    start(3);
    sw::GameObject& car = vehicle();
    auto& clip = on<sw::Animation>(car);

    click("HUD/PlayerUI/FlyingCarConversionButtons/ConvertToFlyingCar");
    EXPECT_FALSE(uiActive("CarUI"));
    EXPECT_TRUE(uiActive("FlyingUI"));
    EXPECT_TRUE(uiActive("FlyingCarConversionButtons/ConvertToCar"));
    EXPECT_FALSE(uiActive("CarCameraRotation"));
    EXPECT_TRUE(uiActive("FlyCameraRotation"));
    EXPECT_FALSE(enabledOn<kits::CarController>(car));
    EXPECT_TRUE(enabledOn<kits::FlightSystem>(car));
    EXPECT_FALSE(vehicleBody().useGravity);
    // Roll is held for cars in flight. Landing has to release it again, which the constraintsNone
    // check below covers.
    EXPECT_EQ(vehicleBody().constraints, sw::freezeRotationZ);
    EXPECT_EQ(on<kits::FlightCamera>(*controller().flyingCamera).offset, (sw::Vec3{7, 0.3f, 7}));
    EXPECT_FALSE(active("Cameras/CarCamera"));
    // The clip name differs between vehicles: car 3 plays FlyingAnim3 where bike 2 plays
    // FlyingAnim.
    EXPECT_TRUE(clip.isPlaying("FlyingAnim3"));
    EXPECT_FLOAT_EQ(clip.speed("FlyingAnim3"), 1.0f);

    // Spoilt on purpose: the carMass check after landing can pass only if the conversion writes
    // the mass again.
    vehicleBody().mass = 1.0f;
    click("HUD/PlayerUI/FlyingCarConversionButtons/ConvertToCar");
    EXPECT_TRUE(uiActive("CarUI"));
    EXPECT_TRUE(uiActive("CarCameraRotation"));
    EXPECT_FALSE(uiActive("FlyCameraRotation"));
    EXPECT_TRUE(enabledOn<kits::CarController>(car));
    EXPECT_TRUE(vehicleBody().useGravity);
    EXPECT_FLOAT_EQ(vehicleBody().mass, GamePlay_Handler::carMass);
    EXPECT_EQ(vehicleBody().constraints, sw::constraintsNone);
    EXPECT_TRUE(active("Cameras/CarCamera"));
    EXPECT_FALSE(controller().flyingCamera->activeSelf());
    EXPECT_FLOAT_EQ(clip.speed("FlyingAnim3"), -1.0f);
}

TEST_F(GamePlayHandlerTest, TheTankEmptiesAtItsBurnRateAndTheGameFreezesASecondAfterOnce) {
    start(0);
    // Speed multiplies the burn rate: 0.01 x 2 x 10 s takes 0.2 from the tank.
    controller().speed = 2.0f;
    const float before = fuel();
    runGameSeconds(10.0);
    EXPECT_NEAR(fuel(), before - 0.2f, 0.001f);

    setFuel(0.0f);
    runFrames(1);
    EXPECT_TRUE(active(fuelDialog));
    // The flag is true while the out-of-fuel step is armed. Running dry clears it, and a refill
    // sets it again.
    EXPECT_FALSE(controller().once);
    runGameSeconds(0.9);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f) << "the vehicle rolls on for a second";
    // Real seconds are needed here because the freeze falls inside this wait: 0.9 s has passed
    // since the dialog opened, and the last 0.15 s crosses the one-second mark.
    runRealSeconds(0.15);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 0.0f);

    // Closed by hand while still empty: nothing opens it again until a refill re-arms it.
    object(fuelDialog).setActive(false);
    sw::Time::setTimeScale(1.0f);
    // Two seconds would be long enough for a second dialog and the freeze that follows it a second
    // later, so their absence shows that the cleared flag holds them back.
    runGameSeconds(2.0);
    EXPECT_FALSE(active(fuelDialog));
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayHandlerTest, AChargeRefuelsWithTheDialogLeftOpenAndAVideoRewardClosesIt) {
    start(0);
    setFuel(0.0f);
    // Covers the frame that notices the empty tank and the one-second delay before the freeze.
    runRealSeconds(1.1);
    ASSERT_FLOAT_EQ(sw::Time::timeScale(), 0.0f);

    controller().VehicleCharged();
    runFrames(1);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
    // The frame just run has burnt a little of the new tank, about 0.00017 at 60 frames a second,
    // hence the tolerance.
    EXPECT_NEAR(fuel(), 1.0f, 0.001f);
    EXPECT_TRUE(controller().once);
    EXPECT_TRUE(active(fuelDialog));

    // The second round works only because the charge re-armed the flag; without that, neither the
    // dialog step nor the freeze would come again.
    setFuel(0.0f);
    runRealSeconds(1.1);
    ASSERT_FLOAT_EQ(sw::Time::timeScale(), 0.0f);
    AdsPlugin::Instance()->onCompleteRewardedVideo.raise();
    runFrames(1);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
    EXPECT_NEAR(fuel(), 1.0f, 0.001f);
    EXPECT_FALSE(active(fuelDialog));
}

TEST_F(GamePlayHandlerTest, AVideoRewardReachesTheControllerOnlyWhileItIsEnabled) {
    start(0);
    setFuel(0.5f);
    controller().setEnabled(false);
    AdsPlugin::Instance()->onCompleteRewardedVideo.raise();
    // No frame is stepped between setting the fuel and reading it, so nothing burns and the value
    // can be compared exactly.
    EXPECT_FLOAT_EQ(fuel(), 0.5f);

    controller().setEnabled(true);
    AdsPlugin::Instance()->onCompleteRewardedVideo.raise();
    // The tank is full as soon as raise returns: the refuel happens inside the event, not on the
    // next frame.
    EXPECT_FLOAT_EQ(fuel(), 1.0f);
}

// A refill or a resume within the second before a freeze calls it off: the player is back in a
// running game, not a frozen one with no dialog up.
TEST_F(GamePlayHandlerTest, PauseSilencesAtOnceFreezesASecondLaterAndAResumeInTimeCallsTheFreezeOff) {
    start(0);
    click("HUD/PlayerUI/PauseButton");
    EXPECT_TRUE(active(pauseDialog));
    // Checked before any time is stepped: the sound goes with the click, while the freeze waits
    // for its second.
    EXPECT_FLOAT_EQ(sw::Audio::volume(), 0.0f);
    runRealSeconds(1.05);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 0.0f);

    click("HUD/PauseDialog/ResumeButton");
    EXPECT_FALSE(active(pauseDialog));
    EXPECT_FLOAT_EQ(sw::Audio::volume(), 1.0f);
    runFrames(1);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);

    click("HUD/PlayerUI/PauseButton");
    // Half a second in, the freeze is still pending. The resume must cancel it, and the wait that
    // follows runs to 1.5 s after the pause, past the moment it was due.
    runGameSeconds(0.5);
    click("HUD/PauseDialog/ResumeButton");
    runRealSeconds(1.0);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);

    // The same check for the freeze of an empty tank: the reward comes at 0.5 s, and the time
    // scale is read at 1.5 s.
    setFuel(0.0f);
    runGameSeconds(0.5);
    AdsPlugin::Instance()->onCompleteRewardedVideo.raise();
    runRealSeconds(1.0);
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayHandlerTest, DistanceCountsOnlyStepsLongEnoughSoSlowDrivingPilesUpUntilOneIs) {
    start(0);
    sw::GameObject& bike = vehicle();
    on<kits::BikeController>(bike).setEnabled(false);
    // With the bike's controller off and the body kinematic, the vehicle moves only where the test
    // puts it.
    vehicleBody().isKinematic = true;
    const sw::Vec3 from = bike.transform().position();
    runFrames(30);
    EXPECT_FLOAT_EQ(controller().distance, 0.0f) << "standing still counts nothing";

    // A step counts when distance x frame time x 0.05 passes 0.001: 1.2 m in a 1/60 s frame.
    const float dt = static_cast<float>(runtime.options().frameSeconds);
    // With 1/60 s frames the steps give 0.5 m = 0.00042, 1.0 m = 0.00083 and 1.5 m = 0.00125, and
    // only the last passes 0.001. The start of the measurement must stay put until a step counts;
    // if it moved every frame, slow driving would never add up.
    for (int frame = 1; frame <= 3; ++frame) {
        bike.transform().setPosition(from + sw::Vec3{0, 0, 0.5f * static_cast<float>(frame)});
        runtime.runFrame();
    }
    EXPECT_FLOAT_EQ(controller().distance, 1.5f * dt * 0.05f) << "three slow frames counted as one step";
    // One count is written to four places, and they must agree: two fields of the controller, the
    // static that outlives the scene, and the save store.
    EXPECT_FLOAT_EQ(controller().dis, controller().distance);
    EXPECT_FLOAT_EQ(GameConstants::distanceTravelled, controller().distance);
    EXPECT_FLOAT_EQ(saves().getFloat("distanceTravelled"), controller().distance);

    // Measured from the last counted point at 1.5 m, this step is 1198.5 m, or 0.99875 in a 1/60 s
    // frame. With the 0.00125 already counted it makes the 1.00 on the label.
    bike.transform().setPosition(from + sw::Vec3{0, 0, 1200.0f});
    runtime.runFrame();
    EXPECT_EQ(component<sw::Text>("HUD/PlayerUI/DistanceText").text, "1.00");
}

TEST_F(GamePlayHandlerTest, TheSavedTotalUnlocksEachVehicleOnceItIsStrictlyAboveItsThreshold) {
    struct Case {
        float total;
        int unlockedUpTo; // the highest "unLockCar" key set, or 1 for none
    };
    // Each threshold is exclusive: exactly 20 unlocks nothing and 20.01 unlocks key 2; 160 stops
    // at key 6 and 160.01 reaches key 7. Keys are one above vehicle numbers.
    const Case cases[] = {{20.0f, 1}, {20.01f, 2}, {79.9f, 3}, {100.5f, 5}, {160.0f, 6}, {160.01f, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // The save store carries over from one case to the next, so keys earned by the last case
        // are cleared first.
        for (int key = 2; key <= 7; ++key) saves().setInt("unLockCar" + std::to_string(key), 0);
        saves().setFloat("distanceTravelled", c.total);
        start(0);
        runFrames(1);
        // All the keys are read, so a vehicle unlocked too early fails as surely as one left
        // locked.
        for (int key = 2; key <= 7; ++key)
            EXPECT_EQ(saves().getInt("unLockCar" + std::to_string(key)), key <= c.unlockedUpTo ? 1 : 0) << key;
    }
}

// The level's spawn point is far from where the vehicle waits in the scene; being put there is
// not driving.
TEST_F(GamePlayHandlerTest, BeingPlacedOnTheSpawnPointCountsNoDistance) {
    start(6, 0, 3);
    // Several frames pass, so a jump to the spawn point that was counted late would still show.
    runFrames(10);
    EXPECT_EQ(vehicle().transform().position().z, object("Chapters/Levels/Level3/Spawn").transform().position().z);
    EXPECT_FLOAT_EQ(controller().distance, 0.0f);
    EXPECT_FLOAT_EQ(saves().getFloat("distanceTravelled"), 0.0f);
}

TEST_F(GamePlayHandlerTest, TheSeaShowsTheDrownedPanelAndRestartReloadsTheSceneWithoutIt) {
    start(0);
    parkAt({250, 0.5f, 0});
    runGameSeconds(2.0);
    EXPECT_TRUE(active("HUD/VehicleDrowned"));

    // A handle and not a plain pointer, because the controller is destroyed by the reload and the
    // handle can then be tested for it.
    const sw::Handle<GamePlay_Handler> before = &controller();
    click("HUD/VehicleDrowned/RestartButton");
    runFrames(2);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayFlyingCF");
    // The reloaded scene has the same name, so the name check alone would pass without any reload.
    // The dead handle is what proves it.
    EXPECT_FALSE(before) << "the old controller went with its scene";
    EXPECT_TRUE(GamePlay_Handler::instance) << "a fresh one took over";
    EXPECT_FALSE(active("HUD/VehicleDrowned"));
}

// Full throttle into the water, on the ground and in the air: the vehicle sinks to the ground
// under the water and stays there, and the saved distance stands still while the panel is up.
TEST_F(GamePlayHandlerTest, AVehicleDrivenIntoTheWaterSinksToTheFloorAndStopsCountingDistance) {
    struct Case {
        const char* water;
        sw::Vec3 from;
        bool flying;
        float floorBelow; // the top of the floor: the vehicle comes to rest just above it
    };
    const Case cases[] = {
        {"the sea, over the island's edge", {0, 0.5f, 185}, false, -9.0f},
        {"the sea, flying low", {0, -4.0f, 205}, true, -9.0f},
        {"the lake", {-60, 0.5f, 40}, false, -4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.water);
        start(0);
        parkAt(c.from);
        if (c.flying) click("HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToFly");
        runtime.input().setAxis("Vertical", 1.0f);
        // At most 600 frames, so a vehicle that misses the water fails the assertion below and
        // does not hang the test.
        for (int frame = 0; frame < 600 && !active("HUD/VehicleDrowned"); ++frame) runtime.runFrame();
        ASSERT_TRUE(active("HUD/VehicleDrowned"));
        // Taken in the frame where the panel is first seen; later movement under water must not
        // add to it.
        const float savedAtDrowning = saves().getFloat("distanceTravelled");

        // The throttle is still fully open here and through the second wait, so the vehicle comes
        // to rest against the player's input.
        runGameSeconds(8.0);
        const sw::Vec3 resting = vehicle().transform().position();
        EXPECT_GT(resting.y, c.floorBelow) << "on the floor, not falling for ever";
        // The two bounds leave a band one metre high above the floor: for the lake, from -4 to -3.
        EXPECT_LT(resting.y, c.floorBelow + 1.0f) << "down at the floor, not on the shore";
        // Presses the button for the form the vehicle is not in, as a conversion switches
        // controllers and gravity and could set it moving again.
        click(c.flying ? "HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToBike"
                       : "HUD/PlayerUI/FlyingBikeConversionButtons/ConvertToFly");
        runGameSeconds(4.0);
        EXPECT_TRUE(sw::approxEqual(vehicle().transform().position(), resting, 0.01f))
            << "it stays put, whatever the player presses";
        EXPECT_FLOAT_EQ(saves().getFloat("distanceTravelled"), savedAtDrowning);
        // The input belongs to the runtime that all the cases share, so the throttle is released
        // before the next start.
        runtime.input().setAxis("Vertical", 0.0f);
    }
}

// The same drive counts the same distance whatever the frame rate: what a 60-frame game counts.
TEST(FlyingDistance, TenSecondsOfFullThrottleCountTheSameAtAnyFrameRate) {
    // Plays ten seconds from a fresh scene at the given frame length and returns the saved
    // distance.
    const auto savedAfterTenSeconds = [](double frameSeconds) {
        // The constants are static and outlive each runtime, so they are reset before a run and
        // again after it.
        GameConstants::resetForTests();
        sw::RuntimeOptions options;
        options.frameSeconds = frameSeconds;
        sw::Runtime runtime(options);
        sw::Log::setEcho(false);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and this lambda
        // returns a float.
        EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
        EXPECT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlayFlyingCF")));
        runtime.input().setAxis("Vertical", 1.0f);
        while (runtime.realClock() < 10.0 - 1e-9) runtime.runFrame();
        const float saved = runtime.saves().getFloat("distanceTravelled");
        GameConstants::resetForTests();
        return saved;
    };
    const float at60 = savedAfterTenSeconds(1.0 / 60.0);
    EXPECT_NEAR(at60, 0.13f, 0.01f) << "a 60-frame game counts what it always did";
    for (double framesPerSecond : {30.0, 144.0}) {
        SCOPED_TRACE(framesPerSecond);
        // Ten seconds is 300 frames at 30 and 1440 at 144, yet both must land within 0.002 of the
        // 60-frame result, about 1.5 percent of 0.13.
        EXPECT_NEAR(savedAfterTenSeconds(1.0 / framesPerSecond), at60, 0.002f);
    }
}

TEST_F(GamePlayHandlerTest, TheMainMenuButtonRefuelsShowsTheLoadingScreenAndLoadsTheMenu) {
    start(0);
    setFuel(0.0f);
    // Waits until the game is frozen, so the button is pressed from a stopped game and has to get
    // it running again.
    runRealSeconds(1.1);
    click("HUD/OutOfFuelDialog/MainMenuButton");
    EXPECT_TRUE(active("HUD/LoadingScreen"));
    EXPECT_FLOAT_EQ(fuel(), 1.0f);
    EXPECT_TRUE(controller().once);
    // 1.4 s and then 0.15 s more bracket the moment the menu replaces the game, about a second and
    // a half after the click.
    runGameSeconds(1.4);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "GamePlayFlyingCF");
    runGameSeconds(0.15);
    EXPECT_EQ(runtime.scenes().activeScene().name(), "MainMenuFlying");
    EXPECT_FLOAT_EQ(sw::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayHandlerTest, TheHornOnTheBikeCameraSoundsForCarsTooAndTheRateButtonOpensTheStorePage) {
    start(5, 0, 1); // level 0 has no horn yet
    click("HUD/PlayerUI/HornButton");
    // The sound source sits on the bike camera's object even though vehicle 5 is a car.
    EXPECT_EQ(component<sw::AudioSource>("Cameras/BikeCamera").playCount(), 1);

    click("HUD/PlayerUI/PauseButton");
    click("HUD/PauseDialog/RateUsButton");
    // The opening of the page is observed through the log, which must contain the controller's
    // address for it.
    EXPECT_TRUE(sw::Log::contains(controller().storePageUrl));
}

} // namespace
} // namespace steelwing::testing
