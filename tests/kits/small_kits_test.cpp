/*
 * Tries out four independent components on the shared KitTest fixture: a joystick, a move tween, a
 * minimap camera and a set of named post-processing effects. The tests build bare objects, set
 * public fields and, where the result depends on time, advance the simulation with runSeconds or
 * runFrames before reading transforms, flags, callbacks or input axes. Most of the checks concern
 * edges: letting go, replacing a running tween, unknown names, and turns made from outside that
 * the minimap has to undo.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.h"
#include "kits/joystick/joystick.h"
#include "kits/minimap/minimap.h"
#include "kits/post_processing/post_processing.h"
#include "kits/tween/tween_move.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

TEST_F(KitTest, TheJoystickWritesItsAxesAndLettingGoZeroesThem) {
    auto* stick = object("Stick")->addComponent<Joystick>();
    // The vector (1, 1) is about 1.414 long, so it is scaled back to length 1, which leaves
    // sqrt(0.5), about 0.707, on each axis.
    stick->drag(1.0f, 1.0f);
    EXPECT_NEAR(sw::Input::getAxis("Horizontal"), std::sqrt(0.5f), 1e-6f); // within the circle
    EXPECT_NEAR(sw::Input::getAxis("Vertical"), std::sqrt(0.5f), 1e-6f);
    stick->release();
    EXPECT_FLOAT_EQ(sw::Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(sw::Input::getAxis("Vertical"), 0.0f);

    // Leaves a non-zero axis behind without a drag, so that deactivating the object has something
    // to clear.
    stick->setVertical(-0.5f);
    stick->gameObject().setActive(false); // hiding the stick lets go too
    EXPECT_FLOAT_EQ(sw::Input::getAxis("Vertical"), 0.0f);
    EXPECT_FALSE(stick->isHeld);
}

TEST_F(KitTest, ATweenMovesInAStraightLineAndCompletesOnce) {
    sw::GameObject* missile = object("Missile");
    int done = 0;
    TweenMove::moveTo(*missile, {0, 0, 10}, 1.0f, [&] { ++done; });
    runSeconds(0.5);
    EXPECT_NEAR(missile->transform().position().z, 5.0f, 0.2f);
    EXPECT_EQ(done, 0);
    // In total 1.05 s have run, a little over the tween's 1 s, so rounding to whole frames cannot
    // leave it short. The exact comparison below requires it to land on the target and not
    // overshoot.
    runSeconds(0.55);
    EXPECT_EQ(missile->transform().position(), (sw::Vec3{0, 0, 10}));
    EXPECT_EQ(done, 1);
    runSeconds(1.0);
    EXPECT_EQ(done, 1);

    // A second tween replaces the first, whose completion is dropped.
    int first = 0, second = 0;
    TweenMove::moveTo(*missile, {10, 0, 10}, 1.0f, [&] { ++first; });
    runSeconds(0.5);
    // Starts while the first tween is half done. The 1 s run that follows covers both this tween's
    // 0.5 s and the 0.5 s the first had left, so a first tween still alive would show up in its
    // counter or in the final position.
    TweenMove::moveTo(*missile, {0, 0, 0}, 0.5f, [&] { ++second; });
    runSeconds(1.0);
    EXPECT_EQ(missile->transform().position(), (sw::Vec3{0, 0, 0}));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(KitTest, TheMinimapHoversOverItsTargetAndShowsOrHidesItsPanel) {
    sw::GameObject* robot = object("Robot", {3, 0, 4});
    robot->transform().setEulerAngles({0, 30, 0});
    sw::GameObject* panel = object("Panel");
    auto* map = object("MapCamera")->addComponent<Minimap>();
    map->target = &robot->transform();
    map->panel = panel;
    runFrames(1);
    // The map takes x and z from its target and y from its own height; the robot stands at y 0.
    EXPECT_TRUE(sw::approxEqual(map->transform().position(), {3, map->height, 4}, 1e-4f));
    EXPECT_TRUE(sw::approxEqual(map->transform().forward(), {0, -1, 0}, 1e-4f));
    EXPECT_NEAR(map->transform().eulerAngles().y, 30.0f, 1e-3f);
    map->hide();
    EXPECT_FALSE(panel->activeSelf());
    map->show();
    EXPECT_TRUE(panel->activeSelf());
}

// The minimap skips setting a look it already has: a turn given it from outside, or to what it
// hangs under, must still be undone at the next late frame.
TEST_F(KitTest, TheMinimapLooksDownAgainWhenItOrItsParentIsTurned) {
    sw::GameObject* robot = object("Robot", {3, 0, 4});
    robot->transform().setEulerAngles({0, 30, 0});
    sw::GameObject* hud = object("HUD");
    auto* map = object("MapCamera", {}, "", &hud->transform())->addComponent<Minimap>();
    map->target = &robot->transform();
    const auto looksDownTurnedWithTheRobot = [&] {
        return sw::approxEqual(map->transform().forward(), {0, -1, 0}, 1e-4f) &&
               std::abs(map->transform().eulerAngles().y - 30.0f) < 1e-3f;
    };
    // The first frame sets the look and the second gives the map a chance to skip it, so the turns
    // below meet a map that has already settled.
    runFrames(2);
    ASSERT_TRUE(looksDownTurnedWithTheRobot());

    map->transform().setLocalEulerAngles({0, 0, 0});
    runFrames(1);
    EXPECT_TRUE(looksDownTurnedWithTheRobot()) << "turned itself";

    // Turning the parent leaves the map's local rotation as it was and changes only its world
    // rotation, so a skip that compared local values alone would miss this.
    hud->transform().setEulerAngles({0, 45, 10});
    runFrames(1);
    EXPECT_TRUE(looksDownTurnedWithTheRobot()) << "its parent turned";
}

TEST_F(KitTest, PostProcessingSwitchesItsNamedEffects) {
    auto* post = object("JetCam")->addComponent<PostProcessing>();
    // One effect starts off and the other on, so switching the first also shows that Bloom is left
    // alone.
    post->effects = {{PostProcessing::chromaticAberration, false, 1.0f}, {"Bloom", true, 0.5f}};
    EXPECT_TRUE(post->setEffectEnabled(PostProcessing::chromaticAberration, true));
    EXPECT_TRUE(post->isEffectEnabled(PostProcessing::chromaticAberration));
    post->disableEffect(PostProcessing::chromaticAberration);
    EXPECT_FALSE(post->isEffectEnabled(PostProcessing::chromaticAberration));
    EXPECT_TRUE(post->isEffectEnabled("Bloom"));
    // A name that is not in the list is refused with false and is not added, as the next check
    // confirms.
    EXPECT_FALSE(post->setEffectEnabled("Vignette", true));
    EXPECT_FALSE(post->isEffectEnabled("Vignette"));
}

} // namespace
} // namespace kits::testing
