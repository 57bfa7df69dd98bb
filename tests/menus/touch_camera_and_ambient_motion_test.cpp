// The touch-drag turner, the ambient-motion scripts and the two small button components: turns by
// the touch axis, easing and spinning rotations, a turn about X that goes all the way round, a
// water scroll counted in frames, a steady push, and presses forwarded to the car controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "kits/vehicle_physics/car_control_button.h"
#include "menus/pressing_handler.h"
#include "menus/random_force_script.h"
#include "menus/roate_along_z_script.h"
#include "menus/rotatealong_y_script.h"
#include "menus/rotation_along_x_axis_script.h"
#include "menus/screen_rotation.h"
#include "menus/sound_manager.h"
#include "menus/testing.h"
#include "menus/water_movement_script.h"
#include "tests/menus/screen_fixture.h"

namespace steelwing::testing {
namespace {

using sw::Quat;
using sw::Vec3;

// Each test sets a component's fields first and switches its object on afterwards, so the first
// active frame already runs with the test's values. Expected results are worked out from frame
// counts, which is why a test that depends on physics steps restarts the runtime with a frame of
// exactly one step.
class AmbientMotionTest : public ScreenTest {
protected:
    // One frame is one physics step.
    void stepOnePhysicsStepPerFrame() { restart(sw::Runtime::fixedStep); }

    // Turns the object before adding the component, so a script that reads its starting rotation
    // finds `euler` there. It returns the component; the object is reached through gameObject()
    // and still has to be set active.
    template <class T>
    T* on(const std::string& name, Vec3 euler = {}) {
        sw::GameObject* o = held(name);
        o->transform().setEulerAngles(euler);
        return o->addComponent<T>();
    }
    // Compares whole rotations instead of Euler angles, because one rotation can be written as
    // several Euler triples. A failure prints the angle between the two in degrees.
    static void expectRotation(const sw::Component& c, Quat expected, float eps = 1e-4f) {
        const Quat actual = c.transform().rotation();
        EXPECT_TRUE(sw::approxEqual(actual, expected, eps))
            << "angle off by " << sw::angle(actual, expected) << " degrees";
    }
    // The axis keeps this value over the following frames until it is set again, so a single call
    // stands for a drag held down.
    void touch(float value) { runtime->input().setAxis("Horizontal_Touch", value); }
};

// The turner adds up axis times 40 degrees per second in angleH and applies it with the opposite
// sign: half a drag left for 1 s gives angleH -20 and a rotation of +20 degrees about up.
TEST_F(AmbientMotionTest, TouchDragTurnsTheObjectTheOtherWayAboutTheVerticalAxis) {
    struct Case {
        float axis;
        float angleH;
        float lastValue;
    };
    const Case cases[] = {
        {1.0f, 40.0f, 1.0f},    // a full drag right for 1 s: 40 degrees, turned the negative way
        {-0.5f, -20.0f, -0.5f},
        {3.0f, 40.0f, 1.0f},    // the axis is held within -1..1
        {0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // A fresh runtime for each case, so neither the axis nor the turned angle carries over
        // from the case before.
        restart(frame);
        auto* turner = on<screenRotation>("Turntable", {10, 0, 5});
        turner->gameObject().setActive(true);
        touch(c.axis);
        runFrames(60);
        EXPECT_NEAR(turner->angleH, c.angleH, 1e-3f);
        EXPECT_EQ(turner->horizontalMovementValue, c.lastValue);
        // The object started with pitch 10 and roll 5, yet a pure turn about up is expected: the
        // script replaces the rotation. The zero-axis case shows it too, ending with no rotation
        // at all.
        expectRotation(*turner, Quat::angleAxis(-c.angleH, Vec3::up()));
    }
}

TEST_F(AmbientMotionTest, WithNoTouchTheTurnerKeepsItsLastTurn) {
    auto* turner = on<screenRotation>("Turntable");
    turner->gameObject().setActive(true);
    touch(1.0f);
    // Half a second at 40 degrees per second makes the 20 degrees checked at the end.
    runFrames(30);
    touch(0.0f);
    runFrames(1);
    const Quat held = turner->transform().rotation();
    runFrames(120);
    // Exact equality, not nearness: with the axis at zero, 120 more frames must not add even a
    // rounding drift.
    EXPECT_EQ(turner->transform().rotation(), held);
    EXPECT_NEAR(turner->angleH, 20.0f, 1e-3f);
}

// Each step leaves nine tenths of the angle still to go: 180, 162, 145.8, 131.2 and so on, fast at
// first and ever slower.
TEST_F(AmbientMotionTest, HalfTurnEasesInATenthOfTheRestEachStepAndSettles) {
    stepOnePhysicsStepPerFrame();
    const Quat target = Quat::angleAxis(180.0f, Vec3::up());
    auto* turner = on<roateAlongZScript>("Sign");
    turner->gameObject().setActive(true);
    float left = sw::angle(turner->transform().rotation(), target);
    for (int step = 0; step < 5; ++step) {
        runFrames(1);
        const float now = sw::angle(turner->transform().rotation(), target);
        // Measured against the previous reading, not against a power of 0.9, so small errors do
        // not pile up over the five steps.
        EXPECT_NEAR(now, left * 0.9f, 0.05f) << "step " << step;
        left = now;
    }
    // About 106 degrees are left after five steps; 200 more shrink that by 0.9 to the power 200,
    // far below the tolerance.
    runFrames(200);
    expectRotation(*turner, target, 1e-3f);

    // Already at the target, a tenth of the rest is zero, so this one has to stay where it is.
    auto* settled = on<roateAlongZScript>("Settled", {0, 180, 0});
    settled->gameObject().setActive(true);
    runFrames(10);
    expectRotation(*settled, target, 1e-5f);
}

TEST_F(AmbientMotionTest, SpinAboutTheVerticalAxisKeepsTheObjectUpright) {
    auto* spinner = on<rotatealongYScript>("Fan", {20, 30, 10});
    spinner->rotateSpeedz = 90.0f;
    spinner->gameObject().setActive(true);
    runFrames(60);
    // 30 degrees of starting yaw plus one second at 90 makes 120; the starting pitch of 20 and
    // roll of 10 are gone.
    expectRotation(*spinner, Quat::fromEuler({0, 120, 0}), 1e-3f);
    runFrames(180); // on past a full turn
    // Three more seconds add 270 degrees: 120 + 270 = 390, which is 30 again.
    expectRotation(*spinner, Quat::fromEuler({0, 30, 0}), 1e-3f);
}

TEST_F(AmbientMotionTest, TurnAboutXGoesRoundAndLogsEachAngle) {
    stepOnePhysicsStepPerFrame();
    auto* wheel = on<rotationAlongXAxisScript>("Wheel", {0, 45, 0});
    // Degrees per physics step here, not per second: one step gives 5, forty give 200.
    wheel->rotateSpeedz = 5.0f;
    wheel->gameObject().setActive(true);
    runFrames(1);
    EXPECT_FLOAT_EQ(wheel->a, 5.0f);
    expectRotation(*wheel, Quat::fromEuler({5, 0, 0})); // the yaw is dropped
    EXPECT_TRUE(sw::Log::contains("rotation change 5"));
    // The angle is logged at error level, and as the last line of the frame.
    EXPECT_EQ(sw::Log::lines().back().level, sw::LogLevel::error);

    runFrames(39); // 200 degrees: past straight down and on round
    EXPECT_NEAR(wheel->a, 200.0f, 1e-3f);
    // Past 90 degrees a pitch taken from Euler angles can fold back, so the expected turn is built
    // from an axis and an angle.
    expectRotation(*wheel, Quat::angleAxis(200.0f, Vec3::right()), 1e-3f);
    runFrames(40); // 400 degrees, read back as 40 and on
    EXPECT_NEAR(wheel->a, 40.0f, 1e-3f);
}

TEST_F(AmbientMotionTest, TurnAboutXStartsFromThePitchItFinds) {
    stepOnePhysicsStepPerFrame();
    auto* wheel = on<rotationAlongXAxisScript>("Wheel", {30, 0, 0});
    wheel->rotateSpeedz = 2.5f;
    wheel->gameObject().setActive(true);
    runFrames(1);
    // The pitch of 30 found at the start plus one step of 2.5.
    EXPECT_NEAR(wheel->a, 32.5f, 1e-3f);
    EXPECT_TRUE(sw::Log::contains("rotation change 32.5"));
}

// Sixty frames of 0.01 make 0.6 at either rate. A scroll counted in seconds would come out three
// times as far at 20 frames per second.
TEST_F(AmbientMotionTest, WaterScrollsByItsValueEachFrameWhateverTheFrameRate) {
    for (double frameSeconds : {1.0 / 60.0, 1.0 / 20.0}) {
        SCOPED_TRACE(frameSeconds);
        restart(frameSeconds);
        auto shared = std::make_shared<sw::Material>("Water");
        sw::GameObject* sea = held("Sea");
        sea->addComponent<sw::MeshRenderer>()->material = shared;
        auto* water = sea->addComponent<WaterMovementScript>();
        water->value = 0.01f;
        sw::GameObject* lake = held("Lake");
        lake->addComponent<sw::MeshRenderer>()->material = shared;
        sea->setActive(true);
        lake->setActive(true);

        runFrames(60);
        EXPECT_NEAR(water->offset, 0.6f, 1e-4f);
        ASSERT_TRUE(water->waterMaterial);
        EXPECT_NEAR(water->waterMaterial->mainTextureOffset.x, 0.6f, 1e-4f);
        EXPECT_EQ(water->waterMaterial->mainTextureOffset.y, 0.0f);
        // The renderer must draw with the very material the script scrolls, otherwise the offset
        // would change without showing. It keeps the name "Water" but is separate from `shared`,
        // which the lake still uses.
        EXPECT_EQ(sea->getComponent<sw::MeshRenderer>()->sharedMaterial(), water->waterMaterial);
        EXPECT_EQ(water->waterMaterial->name(), "Water");
        EXPECT_EQ(shared->mainTextureOffset.x, 0.0f) << "the lake sharing the scene's material stays still";
    }
}

TEST_F(AmbientMotionTest, WaterWithNoMaterialIsReported) {
    sw::GameObject* sea = held("Sea");
    auto* water = sea->addComponent<WaterMovementScript>();
    water->value = 0.5f;
    sea->setActive(true);
    runFrames(2);
    EXPECT_TRUE(sw::Log::contains("WaterMovementScript on 'Sea': no material"));
    // The offset counts on without a material: two frames of 0.5.
    EXPECT_FLOAT_EQ(water->offset, 1.0f);
}

TEST_F(AmbientMotionTest, PushGoesAlongThePushersForwardEveryFrame) {
    stepOnePhysicsStepPerFrame();
    sw::GameObject* crate = held("Crate");
    auto* body = crate->addComponent<sw::Rigidbody>();
    // Without gravity, the push is the one thing that should change the velocity, so y can be
    // checked against zero.
    body->useGravity = false;
    crate->setActive(true);
    auto* pusher = on<RandomForceScript>("Current", {0, 90, 0}); // its forward is +X
    pusher->rb = body;
    pusher->gameObject().setActive(true);

    runFrames(11); // ten frames of force, each taken by the next physics step
    EXPECT_NEAR(body->velocity.x, 10 * RandomForceScript::push * sw::Runtime::fixedStep, 1e-2f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-3f);

    sw::GameObject::destroy(crate);
    runFrames(3); // a push with its body gone does nothing
}

TEST_F(AmbientMotionTest, PressesReachTheCarControlOnTheSameObject) {
    sw::GameObject* pedal = held("GasPedal");
    auto* control = pedal->addComponent<kits::CarControlButton>();
    auto* handler = pedal->addComponent<PressingHandler>();
    pedal->setActive(true);
    handler->pressingTrue();
    EXPECT_TRUE(control->pressed);
    handler->pressingFalse();
    EXPECT_FALSE(control->pressed);

    sw::GameObject* bare = object("Bare");
    bare->addComponent<PressingHandler>()->pressingTrue(); // no control: nothing happens
}

TEST_F(AmbientMotionTest, TestingButtonPlaysTheClick) {
    sw::GameObject* sounds = held("SoundManager");
    auto* manager = sounds->addComponent<SoundManager>();
    auto* click = object("ButtonClick", sounds)->addComponent<sw::AudioSource>();
    // Otherwise the clip could start when the object is switched on, and the count of one would
    // not prove that the button played it.
    click->playOnAwake = false;
    click->clip = std::make_shared<sw::AudioClip>("click", 0.2f);
    manager->buttonClickSound = click;
    sounds->setActive(true);

    sw::GameObject* button = object("TestButton");
    auto* testing = button->addComponent<Testing>();
    testing->ButtonClicked();
    EXPECT_EQ(click->playCount(), 1);

    sw::GameObject::destroy(sounds);
    // Lets a frame pass after the destruction, so the second press finds the sound manager gone.
    runFrames(1);
    testing->ButtonClicked(); // no sound service: nothing happens
}

} // namespace
} // namespace steelwing::testing
