/*
 * Checks how RobotHeroCtrl handles flight requests, carrying a person and auto-aim, on a robot
 * built by makeRobot. The flight tests call StartFlying or StopFlying, step frames so the
 * controller can act on doFly, then read the state it reached, whether the input is back at rest,
 * and how often RobotFlyingStopped was raised. That one event reports finished starts as well as
 * stops, so tests reset the count between phases. The carrying tests set the animator's controller
 * set by hand, since it decides whether a pick-up is allowed. The aim tests place tagged enemies
 * and read which one is locked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kits/shooter/enemy_damage.h"
#include "robot_test_support.h"

namespace steelwing::testing {
namespace {

using State = kits::HeroCtrl::BaseState;

class FlightRequestTest : public RobotTest {
protected:
    void SetUp() override {
        robot = makeRobot();
        flames = object("Flames", {}, "", &robot.object->transform());
        // Off at first, so that finding them on later proves StartFlying lit them.
        flames->setActive(false);
        robot.extension->flyParticles = {flames};
        runFrames(3);
    }
    // True when the fly input stays at rest (false) through every frame of `seconds`.
    bool flyInputStaysAtRest(double seconds) {
        // Rounds up to whole frames at 60 a second; the small subtraction keeps a product like
        // 30.0000000001 from becoming 31 frames.
        const int frames = static_cast<int>(std::ceil(seconds * 60 - 1e-6));
        for (int i = 0; i < frames; ++i) {
            runtime.runFrame();
            if (robot.ctrl->doFly) return false;
        }
        return true;
    }
    // The 0.2 s go past the request's look at 0.1 s, so the start has already been reported when
    // this returns; callers therefore set the count back to 0. A failed assert ends only this
    // helper, not the calling test.
    void takeOff() {
        robot.ctrl->StartFlying();
        runSeconds(0.2);
        ASSERT_TRUE(robot.ctrl->PlayerState());
    }

    Robot robot;
    sw::GameObject* flames = nullptr;
    Counter settled{kits::HeroCtrl::RobotFlyingStopped};
};

TEST_F(FlightRequestTest, StartFlyingPressesTheFlyInputAndReportsOnceTheRobotFlies) {
    robot.ctrl->StartFlying();
    EXPECT_TRUE(robot.ctrl->doFly);
    EXPECT_TRUE(flames->activeSelf());
    EXPECT_EQ(robot.camera->minAngleY, -50);
    EXPECT_EQ(robot.camera->maxAngleY, 60);
    EXPECT_FALSE(robot.ctrl->isNotFlying);

    runFrames(2);
    EXPECT_TRUE(robot.ctrl->PlayerState()); // the controller took off at its next step ...
    EXPECT_EQ(settled.count, 0);            // ... and the request looks again 0.1 s after the press
    // Five frames since the press are 0.083 s, still short of 0.1 s; the two after them make 0.117
    // s, safely past it. The sixth frame, right on the limit, is left unchecked because of
    // rounding.
    runFrames(3);
    EXPECT_EQ(settled.count, 0);
    runFrames(2);
    EXPECT_EQ(settled.count, 1);
    EXPECT_FALSE(robot.ctrl->doFly);
    // False although the robot is in the air: PlayerState() tells whether it flies, not this flag.
    EXPECT_FALSE(robot.ctrl->isFlying);
    EXPECT_FALSE(robot.ctrl->flightRequestPending());
    EXPECT_TRUE(flyInputStaysAtRest(1.0));
    EXPECT_EQ(settled.count, 1);
    EXPECT_TRUE(robot.ctrl->PlayerState());
}

TEST_F(FlightRequestTest, ARequestTheControllerCannotMeetRetriesEveryTenthOfASecondThenReportsOnce) {
    robot.ctrl->canFly = false;
    robot.ctrl->StartFlying();
    runSeconds(0.15);
    EXPECT_TRUE(robot.ctrl->flightRequestPending());
    EXPECT_FALSE(robot.ctrl->PlayerState());
    // Each retry goes through the request again, camera limits included.
    robot.camera->minAngleY = 0;
    // Runs from 0.15 s to 0.25 s after the press and so covers the retry at 0.2 s, which must
    // overwrite the 0 set above.
    runSeconds(0.1);
    EXPECT_EQ(robot.camera->minAngleY, -50);
    EXPECT_EQ(settled.count, 0);

    robot.ctrl->canFly = true;
    runFrames(2);
    EXPECT_TRUE(robot.ctrl->PlayerState());
    int frames = 0;
    // The limit of 20 frames turns a report that never comes into a failure instead of an endless
    // loop.
    while (settled.count == 0 && frames < 20) {
        runtime.runFrame();
        ++frames;
    }
    EXPECT_EQ(settled.count, 1);
    EXPECT_LE(frames, 6); // reported at the next retry
    EXPECT_FALSE(robot.ctrl->flightRequestPending());
    EXPECT_TRUE(flyInputStaysAtRest(1.0));
    EXPECT_EQ(settled.count, 1);
}

TEST_F(FlightRequestTest, StartFlyingWhileFlyingReportsAtOnceAndPressesNothing) {
    takeOff();
    settled.count = 0;
    // Values that StartFlying has to overwrite, which shows that the request is applied even when
    // the robot already flies.
    robot.camera->minAngleY = robot.camera->maxAngleY = 5;
    robot.ctrl->isNotFlying = true;
    robot.ctrl->StartFlying();
    EXPECT_EQ(settled.count, 1);
    EXPECT_FALSE(robot.ctrl->doFly);
    EXPECT_EQ(robot.camera->minAngleY, -50);
    EXPECT_FALSE(robot.ctrl->isNotFlying);
    EXPECT_TRUE(flyInputStaysAtRest(0.5));
    EXPECT_EQ(settled.count, 1);
    EXPECT_EQ(robot.ctrl->baseState, State::Fly);
}

TEST_F(FlightRequestTest, StopFlyingLandsTheRobotAndReportsOnce) {
    takeOff();
    settled.count = 0;
    robot.ctrl->StopFlying();
    EXPECT_FALSE(flames->activeSelf());
    EXPECT_EQ(robot.camera->minAngleY, 5);
    EXPECT_EQ(robot.camera->maxAngleY, 5);
    EXPECT_TRUE(robot.ctrl->isNotFlying);
    runSeconds(0.2);
    EXPECT_EQ(settled.count, 1);
    EXPECT_EQ(robot.ctrl->baseState, State::Base);
    EXPECT_TRUE(robot.body->useGravity);
    robot.ctrl->StopFlying(); // already down: reported at once
    EXPECT_EQ(settled.count, 2);
}

TEST_F(FlightRequestTest, ANewRequestReplacesOneStillWaitingSoOnlyTheLastOneReports) {
    // Stop right after start, before the controller has seen the press: the robot never leaves
    // the ground and the one report is the stop's.
    robot.ctrl->StartFlying();
    robot.ctrl->StopFlying();
    // The robot is still on the ground, so the stop is met and reported at once, and the replaced
    // start adds nothing.
    EXPECT_EQ(settled.count, 1);
    EXPECT_FALSE(robot.ctrl->doFly);
    // A second spans ten retry periods, so a start that had survived would press the input or
    // report again.
    EXPECT_TRUE(flyInputStaysAtRest(1.0));
    EXPECT_EQ(robot.ctrl->baseState, State::Base);
    EXPECT_EQ(settled.count, 1);

    // A double tap: the stop comes while the start is waiting to look again.
    settled.count = 0;
    robot.ctrl->StartFlying();
    // Two frames are enough to take off but short of the 0.1 s look, so the start is still pending
    // when the stop arrives.
    runFrames(2);
    ASSERT_TRUE(robot.ctrl->PlayerState());
    robot.ctrl->StopFlying();
    runSeconds(1.0);
    EXPECT_EQ(settled.count, 1);
    EXPECT_EQ(robot.ctrl->baseState, State::Base);
    EXPECT_FALSE(robot.ctrl->doFly);
}

TEST_F(FlightRequestTest, SwitchingTheRobotOffEndsTheRequestWithTheFlyInputAtRest) {
    // Keeps the request unmet, so it is still waiting when the robot is switched off.
    robot.ctrl->canFly = false;
    robot.ctrl->StartFlying();
    robot.object->setActive(false);
    EXPECT_FALSE(robot.ctrl->doFly);
    robot.ctrl->StartFlying(); // nothing can take effect while it is off
    EXPECT_FALSE(robot.ctrl->doFly);
    runSeconds(0.5);
    // Flying is allowed again before the robot comes back, so a leftover request would now show
    // itself by taking off.
    robot.ctrl->canFly = true;
    robot.object->setActive(true);
    EXPECT_TRUE(flyInputStaysAtRest(0.5));
    EXPECT_EQ(settled.count, 0);
    EXPECT_EQ(robot.ctrl->baseState, State::Base);
}

TEST_F(RobotTest, GotoNormalModeLandsDropsThePersonAndRestoresTheWalkingSet) {
    Robot robot = makeRobot();
    robot.ctrl->isPersonInHand = true;
    robot.animator->runtimeAnimatorController = robot.ctrl->animCtrl.baseCWithPersonInHand;
    robot.ctrl->GotoNormalMode();
    EXPECT_FALSE(robot.ctrl->isPersonInHand);
    EXPECT_EQ(robot.animator->runtimeAnimatorController, robot.ctrl->animCtrl.baseC);
    EXPECT_TRUE(robot.ctrl->isNotFlying);
}

TEST_F(RobotTest, APersonIsPickedUpOnlyFromTheWalkingSet) {
    Robot robot = makeRobot();
    const kits::HeroCtrl::AnimControllers& sets = robot.ctrl->animCtrl;
    for (const auto& set : {sets.fly, sets.climb, sets.swim, sets.baseCWithPersonInHand, sets.flyWithPersonInHand}) {
        robot.animator->runtimeAnimatorController = set;
        robot.ctrl->PickUpPerson();
        EXPECT_FALSE(robot.ctrl->isPersonInHand) << set->name();
        EXPECT_FALSE(robot.animator->getBool("PickUp")) << set->name();
    }
    // The same robot now accepts, so the refusals above came from the controller set alone.
    robot.animator->runtimeAnimatorController = sets.baseC;
    robot.ctrl->PickUpPerson();
    EXPECT_TRUE(robot.ctrl->isPersonInHand);
    EXPECT_TRUE(robot.animator->getBool("PickUp"));
}

class AutoAimTest : public RobotTest {
protected:
    // Different hit points per enemy let healthOfEnemy show whose health was read.
    sw::GameObject* enemy(const char* name, sw::Vec3 at, float hitPoints) {
        sw::GameObject* e = object(name, at, "Enemy");
        e->addComponent<kits::EnemyDamage>()->hitPoints = hitPoints;
        return e;
    }
};

TEST_F(AutoAimTest, WithNoEnemyNothingIsLocked) {
    Robot robot = makeRobot();
    robot.ctrl->AutoAim();
    EXPECT_FALSE(robot.ctrl->isTargetLocked);
    EXPECT_FALSE(robot.ctrl->closestTarget);
    EXPECT_FLOAT_EQ(robot.ctrl->healthOfEnemy, 0.0f);
}

// From the robot at (0, 1, 0), Left and Right are both 5 away and Far is 30. The tie goes to Left,
// created first, with 70 hit points against 80, and the robot turns towards -x. The second call
// only releases the lock; the third searches afresh and finds Near at distance 2.
TEST_F(AutoAimTest, LocksTheNearestEnemyKeepingTheEarlierOfEqualOnesAndTogglesOff) {
    Robot robot = makeRobot();
    enemy("Far", {0, 1, 30}, 10);
    sw::GameObject* first = enemy("Left", {-5, 1, 0}, 70);
    enemy("Right", {5, 1, 0}, 80);

    robot.ctrl->AutoAim();
    EXPECT_TRUE(robot.ctrl->isTargetLocked);
    EXPECT_EQ(robot.ctrl->closestTarget.get(), first);
    EXPECT_FLOAT_EQ(robot.ctrl->healthOfEnemy, 70.0f);
    EXPECT_EQ(robot.ctrl->player.get(), &robot.object->transform());
    EXPECT_TRUE(sw::approxEqual(robot.object->transform().forward(), {-1, 0, 0}, 1e-4f)); // faces it

    robot.ctrl->AutoAim();
    EXPECT_FALSE(robot.ctrl->isTargetLocked);
    EXPECT_FALSE(robot.ctrl->closestTarget);

    sw::GameObject* nearer = enemy("Near", {0, 1, 2}, 30);
    robot.ctrl->AutoAim();
    EXPECT_EQ(robot.ctrl->closestTarget.get(), nearer);
}

} // namespace
} // namespace steelwing::testing
