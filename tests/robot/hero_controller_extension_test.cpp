/*
 * Checks how HeroControllerExtension keeps a robot's health, sounds its hits, switches its weapons
 * and flames, and answers the hooks called from animation clips. Each test builds a robot through
 * makeRobot, calls the extension directly and reads the result from its fields or from the events
 * it raises. The fixture listens to the health event before a robot exists, so a report raised
 * during set-up would be counted too. Health is given in scene units and doubled by the time
 * makeRobot returns, so expected values are on the doubled scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "robot_test_support.h"

namespace steelwing::testing {
namespace {

class HeroControllerExtensionTest : public RobotTest {
protected:
    // Declared before the listener that writes to it, so it is built first and destroyed last.
    std::vector<float> reports;
    Listener<HeroControllerExtension::NormalizedHealth> onHealth{
        HeroControllerExtension::NormalizedHealthLeft, [this](float v) { reports.push_back(v); }};

    // With playOnAwake off, playCount counts only what the extension plays.
    static sw::AudioSource* addMetalSound(Robot& robot) {
        auto* metal = robot.object->addComponent<sw::AudioSource>();
        metal->playOnAwake = false;
        metal->clip = std::make_shared<sw::AudioClip>("metal", 0.3f);
        robot.extension->metalSound = metal;
        return metal;
    }
};

// The first case, traced: a scene value of 100 becomes 200, a hit of 50 leaves 150, and 150 / 200
// is reported as 0.75. In the second, 97.5 becomes 195, and 10 more would make 205, so it stops at
// 200.
struct HealthCase {
    const char* what;
    float sceneLeft, sceneTotal; // as the scene sets them, before they are doubled
    bool damage;                 // ApplyDamage, else AddHealth
    float amount;
    float left;   // afterwards
    float report; // what NormalizedHealthLeft carries
};

class HealthTest : public HeroControllerExtensionTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthTest, ReportsEveryChangeAsAFractionOfTheTotal) {
    const HealthCase& c = GetParam();
    SCOPED_TRACE(c.what);
    Robot robot = makeRobot(c.sceneLeft, c.sceneTotal);
    EXPECT_FLOAT_EQ(robot.extension->healthLeft, c.sceneLeft * 2);
    EXPECT_FLOAT_EQ(robot.extension->totalHealth, c.sceneTotal * 2);
    if (c.damage) robot.extension->ApplyDamage(c.amount);
    else robot.extension->AddHealth(c.amount);
    EXPECT_FLOAT_EQ(robot.extension->healthLeft, c.left);
    // Exactly one report also shows that doubling the health during set-up raises none.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], c.report); // exact: the HUD compares with 0 and with its thresholds
}

INSTANTIATE_TEST_SUITE_P(
    Health, HealthTest,
    ::testing::Values(HealthCase{"a hit of 50 on 200 of 200", 100, 100, true, 50, 150, 0.75f},
                      HealthCase{"healing is capped at the total", 97.5f, 100, false, 10, 200, 1.0f},
                      HealthCase{"a hit beyond the health", 10, 100, true, 50, 0, 0.0f},
                      HealthCase{"a negative hit does not heal past the total", 100, 100, true, -30, 200, 1.0f},
                      HealthCase{"no total health reports empty", 0, 0, true, 5, 0, 0.0f}),
    [](const ::testing::TestParamInfo<HealthCase>& param) { return "case" + std::to_string(param.index); });

// Doubling again on reactivation would give 400 here.
TEST_F(HeroControllerExtensionTest, HealthIsDoubledOnceThoughTheRobotComesAndGoes) {
    Robot robot = makeRobot(100, 100);
    robot.object->setActive(false); // a form change hides the robot ...
    robot.object->setActive(true);  // ... and brings it back
    EXPECT_FLOAT_EQ(robot.extension->healthLeft, 200.0f);
    EXPECT_FLOAT_EQ(robot.extension->totalHealth, 200.0f);
}

TEST_F(HeroControllerExtensionTest, AHitPlaysTheMetalSoundUnlessTheLevelHasEnded) {
    Robot robot = makeRobot();
    sw::AudioSource* metal = addMetalSound(robot);
    robot.extension->ApplyDamage(10);
    EXPECT_EQ(metal->playCount(), 1);

    // Either end flag alone must block the hit. The 500 would empty the health, so the 190 left by
    // the first hit of 10 shows that nothing was taken off.
    for (bool complete : {true, false}) {
        GameConstants::levelComplete = complete;
        GameConstants::levelFailed = !complete;
        robot.extension->ApplyDamage(500);
        EXPECT_FLOAT_EQ(robot.extension->healthLeft, 190.0f);
    }
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(metal->playCount(), 1);
}

TEST_F(HeroControllerExtensionTest, AFatalHitThatEndsInTheDeathSceneLeavesTheSoundAlone) {
    Robot robot = makeRobot();
    sw::AudioSource* metal = addMetalSound(robot);
    // The death scene takes the robot out as the empty health is reported.
    Listener<HeroControllerExtension::NormalizedHealth> deathScene{
        HeroControllerExtension::NormalizedHealthLeft, [&](float v) {
            // This runs inside ApplyDamage, so the robot and its audio source are already inactive
            // when the event returns.
            if (v == 0.0f) robot.object->setActive(false);
        }};
    // Cleared so that the check below sees only messages logged by this hit.
    sw::Log::clear();
    robot.extension->ApplyDamage(1000);
    EXPECT_EQ(metal->playCount(), 0);
    EXPECT_FALSE(sw::Log::contains("cannot play"));
}

TEST_F(HeroControllerExtensionTest, ShowsTheWeaponsAndSwitchesTheJetFlames) {
    Robot robot = makeRobot();
    std::vector<sw::GameObject*> parts;
    // The parts start switched off, so finding them active later is the extension's doing.
    for (const char* name : {"MiniGun", "MiniGun2", "Launcher", "FlameL", "FlameR"}) {
        parts.push_back(object(name, {}, "", &robot.object->transform()));
        parts.back()->setActive(false);
    }
    robot.extension->miniGun = parts[0];
    robot.extension->miniGun2 = parts[1];
    robot.extension->rocketLauncher = parts[2];
    robot.extension->flyParticles = {parts[3], parts[4]};

    robot.extension->ShowWeaponary();
    for (int i : {0, 1, 2}) EXPECT_TRUE(parts[static_cast<std::size_t>(i)]->activeSelf());
    robot.extension->SetFlyParticles(true);
    EXPECT_TRUE(parts[3]->activeSelf() && parts[4]->activeSelf());
    robot.extension->SetFlyParticles(false);
    EXPECT_FALSE(parts[3]->activeSelf() || parts[4]->activeSelf());
}

TEST_F(HeroControllerExtensionTest, TheClipHooksReportThePickUpAndTheLanding) {
    Robot robot = makeRobot();
    Counter pickedUp(HeroControllerExtension::HasPickedUpPerson);
    Counter landed(HeroControllerExtension::OnLandingEffect);
    // Set beforehand so that the false read at the end proves the hooks cleared it.
    robot.ctrl->SetPickUpAnimValue(true);

    robot.extension->HasPickedUp();
    robot.extension->pickupAnimHandler();
    robot.extension->HandleLandingEffect();
    EXPECT_EQ(pickedUp.count, 1);
    EXPECT_EQ(landed.count, 1);
    EXPECT_FALSE(robot.animator->getBool("PickUp"));
    EXPECT_EQ(robot.animator->runtimeAnimatorController, robot.ctrl->animCtrl.baseCWithPersonInHand);
}

} // namespace
} // namespace steelwing::testing
