// The robot's form changes, and the controller's combat, health and warnings, on a hand-built
// level.
#include <set>

#include "engine/random.h"
#include "kits/shooter/enemy_attack.h"
#include "tests/robot/game_play_manager_fixture.h"

namespace steelwing::testing {
namespace {

using FormChange = GamePlayManagerTest;
using Combat = GamePlayManagerTest;

// Follows the change on a clock read just before the call, checking 0.05 s before and after each
// due time. The bike replaces the transforming model at 1.5 s and the button for the way back
// appears at 3.5 s; the return keeps the same two times.
TEST_F(FormChange, RobotToGroundBikeShowsTheBikeAtOnePointFiveAndTheWayBackAtThreePointFive) {
    build();
    runFrames(1);
    // Starts with a speed and a visible button, so the checks after the call prove that the change
    // cleared them.
    flight->Speed = 40.0f;
    carButton->setActive(true);
    robot->transform().setPosition({3, 0, 8});
    const double start = sinceStart();
    gpm->ConvertToGroundBike();
    EXPECT_FALSE(carButton->activeSelf());
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(transferRobo->activeSelf());
    EXPECT_TRUE(roboBikeAnim->isPlaying("converttobike"));
    EXPECT_FLOAT_EQ(roboBikeAnim->speed("converttobike"), 1.2f);
    EXPECT_FLOAT_EQ(flight->Speed, 0.0f);
    EXPECT_FALSE(isOn(hud->robotCanvas));
    // The transforming model has to stand where the robot stood, or the player would see the
    // figure jump.
    EXPECT_NEAR(sw::distance(transferRobo->transform().position(), {3, 0, 8}), 0.0f, 1e-4f);

    runUntil(start + 1.45);
    EXPECT_FALSE(groundcarParent->activeSelf());
    runUntil(start + 1.55);
    EXPECT_TRUE(groundcarParent->activeSelf());
    EXPECT_TRUE(groundBike->activeSelf());
    EXPECT_TRUE(bikeCamera->activeSelf());
    EXPECT_FALSE(transferRobo->activeSelf());
    // Camera and minimap must both move over to the bike; the robot they would otherwise follow is
    // switched off by now.
    EXPECT_EQ(bikeFollow->target.get(), &groundBike->transform());
    EXPECT_EQ(minimap->target.get(), &groundBike->transform());
    EXPECT_TRUE(isOn(hud->rccCanvas));
    EXPECT_FALSE(robotButton->activeSelf());
    runUntil(start + 3.45);
    EXPECT_FALSE(robotButton->activeSelf());
    runUntil(start + 3.55);
    EXPECT_TRUE(robotButton->activeSelf());

    // And back to the robot, where the bike stood.
    groundBike->transform().setLocalPosition({20, 0, 5});
    // A second clock: the times of the way back count from this call, not from the first change.
    const double back = sinceStart();
    gpm->ConverToRobot();
    EXPECT_FALSE(robotButton->activeSelf());
    EXPECT_FALSE(groundcarParent->activeSelf());
    EXPECT_TRUE(roboBikeAnim->isPlaying("converttorobot"));
    runUntil(back + 1.55);
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(bikeCamera->activeSelf());
    // The robot comes back at the bike's local position, not at (3, 0, 8) where it was left.
    EXPECT_NEAR(sw::distance(robot->transform().localPosition(), {20, 0, 5}), 0.0f, 1e-4f);
    EXPECT_EQ(minimap->target.get(), &robot->transform());
    EXPECT_TRUE(isOn(hud->robotCanvas));
    runUntil(back + 3.55);
    EXPECT_TRUE(carButton->activeSelf());
}

// The swap again comes at 1.5 s and the button for landing at 3.5 s. Speed starts at 60 so that
// the zero after the call shows a reset.
TEST_F(FormChange, TakeOffLiftsTheModelThreeUnitsAndTheFlyingBikeTakesItsPlace) {
    build();
    runFrames(1);
    groundcarParent->setActive(true);
    flyingcarActiveButton->setActive(true);
    flight->Speed = 60.0f;
    const double start = sinceStart();
    gpm->FlyingBikeActive();
    EXPECT_FALSE(flyingcarActiveButton->activeSelf());
    EXPECT_FALSE(groundBike->activeSelf());
    EXPECT_TRUE(convertedBike->activeSelf());
    EXPECT_TRUE(flyingBikeAnim->isPlaying("StartFly"));
    EXPECT_FLOAT_EQ(flight->Speed, 0.0f);
    // The height of 3 is the lift. It is in place as soon as the call returns, with no frame run
    // in between.
    EXPECT_NEAR(sw::distance(convertedBike->transform().localPosition(), {10, 3, 4}), 0.0f, 1e-4f);
    EXPECT_NEAR(convertedBike->transform().localEulerAngles().y, 90.0f, 1e-3f);
    runUntil(start + 1.55);
    EXPECT_TRUE(jetParent->activeSelf());
    EXPECT_TRUE(jet->activeSelf());
    EXPECT_TRUE(jetcam->activeSelf());
    EXPECT_FALSE(convertedBike->activeSelf());
    // The flying bike appears exactly where the lifted model was, so the exchange does not show as
    // a jump.
    EXPECT_NEAR(sw::distance(jet->transform().localPosition(), {10, 3, 4}), 0.0f, 1e-4f);
    EXPECT_EQ(minimap->target.get(), &jet->transform());
    EXPECT_TRUE(isOn(hud->jetCanvas));
    runUntil(start + 3.55);
    EXPECT_TRUE(flyingcarDeActiveButton->activeSelf());
}

// Sets up the flying state by hand instead of taking off first, then checks three stages a second
// apart: the bike at 1.5 s, its controls at 2.5 s and the take-off button at 3.5 s.
TEST_F(FormChange, LandingShowsTheBikeThenItsControlsThenTheTakeOffButton) {
    build();
    runFrames(1);
    groundcarParent->setActive(true);
    groundBike->setActive(false);
    jetParent->setActive(true);
    jetcam->setActive(true);
    obj(hud->jetCanvas).setActive(true);
    jet->transform().setLocalPosition({30, 40, 2});
    flight->Speed = 150.0f;
    const double start = sinceStart();
    gpm->GroundCarActive();
    EXPECT_FALSE(isOn(hud->jetCanvas));
    EXPECT_FLOAT_EQ(flight->Speed, 0.0f);
    EXPECT_FALSE(jet->activeSelf());
    EXPECT_FALSE(jetcam->activeSelf());
    EXPECT_TRUE(flyingBikeAnim->isPlaying("CloseFly"));
    // The ground bike is moved at once although it is shown 1.5 s later, so it is already in place
    // when it appears.
    EXPECT_NEAR(sw::distance(groundBike->transform().localPosition(), {30, 40, 2}), 0.0f, 1e-4f)
        << "the bike comes down where the flying bike was";
    runUntil(start + 1.55);
    EXPECT_TRUE(groundBike->activeSelf());
    EXPECT_TRUE(bikeCamera->activeSelf());
    // The bike can be seen but not yet steered: its control canvas follows a second later.
    EXPECT_FALSE(isOn(hud->rccCanvas));
    runUntil(start + 2.55);
    EXPECT_TRUE(isOn(hud->rccCanvas));
    EXPECT_FALSE(flyingcarActiveButton->activeSelf());
    runUntil(start + 3.55);
    EXPECT_TRUE(flyingcarActiveButton->activeSelf());
}

TEST_F(FormChange, BoostRunsAtOneHundredFiftyAndLeavesTheBikeAtFive) {
    build();
    flight->Speed = 30.0f;
    gpm->BoostActive();
    EXPECT_FLOAT_EQ(flight->Speed, 150.0f);
    EXPECT_TRUE(boostParticles->activeSelf());
    EXPECT_TRUE(post->isEffectEnabled(kits::PostProcessing::chromaticAberration));
    gpm->BoostDeActive();
    // The speed ends at 5, not back at the 30 it had before the boost.
    EXPECT_FLOAT_EQ(flight->Speed, 5.0f);
    EXPECT_FALSE(boostParticles->activeSelf());
    EXPECT_FALSE(post->isEffectEnabled(kits::PostProcessing::chromaticAberration));
}

// Firing would begin 0.7 s after the press. The release comes at 0.5 s, and the wait runs on to
// 1.5 s, well past the moment a leftover opening would have started the guns.
TEST_F(Combat, AReleaseWithinTheOpeningMeansTheGunsNeverFire) {
    build();
    runFrames(1);
    gpm->OnFireDown();
    EXPECT_TRUE(gunRig->isPlaying("gun_open"));
    EXPECT_FLOAT_EQ(gunRig1->speed("gun_open"), 5.0f);
    runSeconds(0.5);
    gpm->OnFireUp();
    EXPECT_TRUE(gunRig->isPlaying("gun_close"));
    EXPECT_TRUE(gunRig1->isPlaying("gun_close"));
    runSeconds(1.0);
    EXPECT_FALSE(gun1->gunStartFiring);
    EXPECT_FALSE(gun2->gunStartFiring);
}

TEST_F(Combat, AHeldFireControlFiresFromPointSevenSecondsUntilTheRelease) {
    build();
    runFrames(1);
    const double start = sinceStart();
    gpm->OnFireDown();
    // 0.68 and 0.72 enclose the 0.7 s of the opening.
    runUntil(start + 0.68);
    EXPECT_FALSE(gun1->gunStartFiring);
    runUntil(start + 0.72);
    EXPECT_TRUE(gun1->gunStartFiring);
    EXPECT_TRUE(gun2->gunStartFiring);
    runSeconds(2.0);
    EXPECT_TRUE(gun1->gunStartFiring);
    gpm->OnFireUp();
    // Checked with no frame in between: the release itself clears the flags.
    EXPECT_FALSE(gun1->gunStartFiring);
    EXPECT_FALSE(gun2->gunStartFiring);
}

// Presses at 0 and 0.3 s, release at 0.5 s. The openings would be due at 0.7 and 1.0 s, and the
// check at 1.5 s lies after both, so it also catches a first opening that the second press failed
// to replace.
TEST_F(Combat, ASecondPressReplacesThePendingOpening) {
    build();
    runFrames(1);
    gpm->OnFireDown();
    runSeconds(0.3);
    gpm->OnFireDown();
    runSeconds(0.2);
    gpm->OnFireUp();
    runSeconds(1.0);
    EXPECT_FALSE(gun1->gunStartFiring) << "the released control must not leave an opening behind";
}

TEST_F(Combat, AReleaseWithNoPressClosesTheGunsAndStopsFiring) {
    build();
    // Sets the flags directly, with no press and so no pending opening for the release to cancel.
    gun1->gunStartFiring = gun2->gunStartFiring = true;
    gpm->OnFireUp();
    EXPECT_TRUE(gunRig->isPlaying("gun_close"));
    EXPECT_FALSE(gun1->gunStartFiring);
    EXPECT_FALSE(gun2->gunStartFiring);
}

TEST_F(Combat, MinigunHitsDealThreeToSevenAndMissilesTwoThousand) {
    build();
    // The scripted source hands out 3, 7 and 5 in turn, so each hit's damage must equal the number
    // drawn for it.
    runtime.setRandomSource(std::make_unique<sw::ScriptedRandom>(std::vector<int>{3, 7, 5}, std::vector<float>{}));
    for (float expected : {3.0f, 7.0f, 5.0f}) {
        const float before = enemyDamage->hitPoints;
        // Raised as an event, not called on the manager, so this also proves that the manager is
        // subscribed.
        MiniGun_FireScript_Handler::GunBulletsFired.raise(enemy);
        EXPECT_FLOAT_EQ(before - enemyDamage->hitPoints, expected);
    }
    // The hit is credited to the robot and marked as the player's.
    EXPECT_EQ(enemyDamage->lastAttacker.get(), &robot->transform());
    EXPECT_TRUE(enemyDamage->lastHitFromPlayer);
    const float before = enemyDamage->hitPoints;
    HomingMissile_Launcher::RocketFired.raise(enemy, nullptr);
    EXPECT_FLOAT_EQ(before - enemyDamage->hitPoints, 2000.0f);
    // No check follows; the test passes this line if the handler copes with a null target.
    MiniGun_FireScript_Handler::GunBulletsFired.raise(nullptr); // a miss reported as nothing
}

TEST_F(Combat, MinigunDamageStaysWithinThreeToSeven) {
    build();
    std::set<int> seen;
    // With even draws, the chance of missing one of five values in 400 tries is about 0.8 to the
    // power 400, practically nil.
    for (int i = 0; i < 400; ++i) {
        const float before = enemyDamage->hitPoints;
        gpm->GunBulletsFired(enemy);
        seen.insert(static_cast<int>(before - enemyDamage->hitPoints));
    }
    // Comparing the whole set checks both ends at once: a 2 or an 8 would fail it just as a
    // missing 3 or 7 would.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
}

// The beep is due to end at 10 s. The second call at 5 s must not restart that time: the beep
// still sounds at 9.9 s and is off at 10.1 s, where a restart would carry it on to 15.
TEST_F(Combat, TheLowHealthBeepStopsTenSecondsAfterTheFirstWarning) {
    build();
    runFrames(1);
    gpm->ShowWarning();
    EXPECT_TRUE(GameConstants::isShowingWarning);
    EXPECT_TRUE(beep->isPlaying());
    runSeconds(5.0);
    gpm->ShowWarning(); // health still low: nothing new
    runSeconds(4.9);
    EXPECT_TRUE(beep->isPlaying());
    runSeconds(0.2);
    EXPECT_FALSE(beep->isPlaying());
    // The end of the beep leaves the flag set, so the warning still counts as showing.
    EXPECT_TRUE(GameConstants::isShowingWarning);
}

// Warnings come at 0 and 6 s with a cancel at 4 s. The cancel stops the sound but leaves the first
// beep-off pending, so the second beep ends by 10.1 s, after about four seconds instead of ten.
TEST_F(Combat, ASecondWarningWithinTenSecondsIsSilencedByTheFirstBeepOff) {
    build();
    runFrames(1);
    gpm->ShowWarning();
    runSeconds(4.0);
    gpm->CancelWarning(); // health back above the mark
    EXPECT_FALSE(GameConstants::isShowingWarning);
    EXPECT_FALSE(beep->isPlaying());
    runSeconds(2.0);
    gpm->ShowWarning(); // low again, 6 s after the first
    EXPECT_TRUE(beep->isPlaying());
    runSeconds(4.1);
    EXPECT_FALSE(beep->isPlaying()) << "the first warning's beep-off ends the second beep early";
}

TEST_F(Combat, DeathPlaysSparksForThreeSecondsAndFailsTheLevelAtFour) {
    build();
    runFrames(1);
    robot->transform().setPosition({4, 0, 4});
    const double t = sinceStart();
    // The death arrives through the event, as the manager is expected to listen for it; the robot
    // is hidden and the death scene put in its place before the next frame.
    GpUiManager::OnRobotDied.raise();
    EXPECT_FALSE(robot->activeSelf());
    EXPECT_TRUE(deathScene->activeSelf());
    EXPECT_NEAR(sw::distance(deathScene->transform().position(), {4, 0, 4}), 0.0f, 1e-4f);
    EXPECT_TRUE(spark->isPlaying());
    runUntil(t + 2.95);
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_TRUE(flares->activeSelf());
    runUntil(t + 3.05);
    EXPECT_FALSE(spark->isPlaying());
    EXPECT_FALSE(flares->activeSelf());
    runUntil(t + 3.95);
    // The sparks have ended by now, but the level has not failed yet: a second lies between the
    // two.
    EXPECT_FALSE(GameConstants::levelFailed);
    runUntil(t + 4.05);
    EXPECT_TRUE(GameConstants::levelFailed) << "the fail dialog is requested";
}

TEST_F(Combat, NoFailDialogAfterDeathWhenTheLevelWasWonMeanwhile) {
    build();
    runFrames(1);
    GpUiManager::OnRobotDied.raise();
    runSeconds(2.0);
    // The win falls at 2 s, between the death and the failure due at 4 s; running on to 8 s leaves
    // ample time for a failure that was not called off.
    gpm->LevelCompleteHandler();
    runSeconds(6.0);
    EXPECT_FALSE(isOn(hud->levelFailDialogue));
    EXPECT_FALSE(GameConstants::levelFailed);
}

TEST_F(Combat, LandingRaisesDustAndShakesTheCameraForHalfASecond) {
    build();
    runFrames(1);
    HeroControllerExtension::OnLandingEffect.raise();
    EXPECT_TRUE(dust->activeSelf());
    EXPECT_FLOAT_EQ(shake->shakeIntensity, 0.2f);
    EXPECT_TRUE(shake->isShakeRunning);
    EXPECT_TRUE(sw::Log::contains("ShakingCam"));
    // Just past the half second after which the dust is switched off.
    runSeconds(0.55);
    EXPECT_FALSE(dust->activeSelf());
}

TEST_F(Combat, TheFlyingBikesBarLosesAFifthPerHitOfItsOwnOnly) {
    build();
    jetParent->setActive(true);
    jetHealth->setFillAmount(1.0f);
    // Another aircraft's damage goes through the same component type, so the manager has to tell
    // whose hit it was before it touches the bar.
    sw::GameObject* other = object("EnemyPlane");
    other->addComponent<kits::AircraftDamage>()->applyDamage(5.0f, nullptr);
    EXPECT_FLOAT_EQ(jetHealth->fillAmount(), 1.0f);
    // Enough for four hits of 10 to leave 60, so none of them destroys the bike.
    jetDamage->hitPoints = 100.0f;
    for (int i = 0; i < 4; ++i) jetDamage->applyDamage(10.0f, nullptr);
    // The bar counts hits, not damage: 10 of 100 points still costs a fifth, so four hits take it
    // from 1.0 to 0.2.
    EXPECT_NEAR(jetHealth->fillAmount(), 0.2f, 1e-5f);
    jetDamage->applyDamage(100.0f, nullptr); // the hit that destroys it leaves the bar alone
    EXPECT_NEAR(jetHealth->fillAmount(), 0.2f, 1e-5f);
}

TEST_F(Combat, EnemyShotsAndHealthReportsReachTheRobotAndTheHud) {
    build();
    runFrames(1);
    const float before = extension->healthLeft;
    kits::EnemyAttack::ConsumePlayerHealth.raise(20.0f);
    EXPECT_FLOAT_EQ(extension->healthLeft, before - 20.0f);
    const sw::Image* bar = hud->healthBarFiller.get();
    ASSERT_NE(bar, nullptr);
    // One event has to do both: take the health from the robot and bring the bar to the new share.
    EXPECT_NEAR(bar->fillAmount(), extension->normalizeHealth(), 1e-5f);
}

TEST_F(Combat, TheEquipButtonPulsesTheCombatInputForATenthOfASecond) {
    build();
    runFrames(1);
    gpm->OnEquipWeaponPressed();
    EXPECT_TRUE(ctrl->doCombat);
    // Just over the tenth of a second for which the input is held.
    runSeconds(0.12);
    EXPECT_FALSE(ctrl->doCombat);
}

} // namespace
} // namespace steelwing::testing
