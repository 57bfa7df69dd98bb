// The gameplay controller's level flow and its event wiring, on a hand-built level.
#include <functional>
#include <vector>

#include "engine/render/skinned_mesh_renderer.h"
#include "robot_hud/accident_handler.h"
#include "robot_hud/ambulance_handler.h"
#include "robot_hud/drop_person.h"
#include "robot_hud/final_spot_handler.h"
#include "robot_hud/hiest_handler.h"
#include "robot_hud/objective_dialogue_handler.h"
#include "robot_hud/pause_handler.h"
#include "robot_hud/person_hit_handler.h"
#include "robot_hud/petrol_pump_blast_handler.h"
#include "robot_hud/pick_up_handler.h"
#include "robot_hud/robot_battle_handler.h"
#include "robot_hud/roof_top_fire_handler.h"
#include "robot_hud/trios_level_handler.h"
#include "robot_hud/tutorial_handler.h"
#include "kits/shooter/enemy_attack.h"
#include "robot/level_end_handler.h"
#include "tests/robot/game_play_manager_fixture.h"

namespace steelwing::testing {
namespace {

// Expanded in this source file and not in the fixture header, where each file that includes the
// header would repeat it.
SW_REGISTER_COMPONENT(RecordingHeroCtrl)

using Flow = GamePlayManagerTest;

// Works in two stages: what the controller must have found by the time build() returns, and what
// it must have found after one frame.
TEST_F(Flow, TakesItsPartsFromTheRobotAndTheRigWhenCreated) {
    build();
    EXPECT_EQ(gpm->playerController.get(), ctrl);
    EXPECT_EQ(gpm->playerControllerExtension.get(), extension);
    EXPECT_EQ(gpm->playerCamera.get(), heroCamera);
    EXPECT_EQ(gpm->camObj.get(), shake);
    EXPECT_EQ(GamePlayManager::instance.get(), gpm);
    // The map and the two animations are checked only after this frame, so the test leaves open
    // whether they are ready any sooner. The animations were never assigned to the controller: it
    // has to find them below transferRobo and convertedBike.
    runFrames(1);
    EXPECT_TRUE(map->activeSelf());
    EXPECT_EQ(gpm->convertedRoboBikeAnim.get(), roboBikeAnim);
    EXPECT_EQ(gpm->convertedFlyingbikeAnim.get(), flyingBikeAnim);
}

TEST_F(Flow, ANewControllerTakesOverFromADestroyedOne) {
    build();
    sw::GameObject* second = object("Second");
    // Kept off while the component is added, so that the second controller comes up in one step,
    // at a moment when the first is still alive and holds the instance.
    second->setActive(false);
    auto* other = second->addComponent<GamePlayManager>();
    second->setActive(true);
    EXPECT_EQ(GamePlayManager::instance.get(), gpm) << "the first live controller keeps it";
    sw::GameObject::destroy(&gpm->gameObject());
    // The frame lets the destruction finish before the third controller appears. From here on gpm
    // points at a destroyed component and must not be used.
    runFrames(1);
    sw::GameObject* third = object("Third");
    // This object is already active, so the controller comes up inside addComponent and the
    // instance can be checked without another frame.
    auto* next = third->addComponent<GamePlayManager>();
    EXPECT_EQ(GamePlayManager::instance.get(), next);
    (void)other;
}

TEST_F(Flow, PaintsAndShapesTheChosenRobotAndIgnoresARobotWithNoTextureOrModel) {
    // Set before build(), while the controller's texture and model lists are still empty, so
    // coming up with nothing to choose from has to work as well.
    GameConstants::currentRobot = 1;
    build();
    auto* body = object("Body")->addComponent<sw::SkinnedMeshRenderer>();
    auto m0 = std::make_shared<sw::Mesh>("model0");
    auto m1 = std::make_shared<sw::Mesh>("model1");
    // Two entries in each list make index 1 the last valid one: robot 1 takes t1, b1 and m1.
    gpm->robotBodyModel = {m0, m1};
    gpm->robotBodyRenderer = body;
    auto t0 = std::make_shared<sw::Texture>("robot0");
    auto t1 = std::make_shared<sw::Texture>("robot1");
    auto b0 = std::make_shared<sw::Texture>("bike0");
    auto b1 = std::make_shared<sw::Texture>("bike1");
    gpm->robotBodyTexture = {t0, t1};
    gpm->bikeTexture = {b0, b1};
    gpm->robotBody = std::make_shared<sw::Material>("body");
    gpm->bikeMat = std::make_shared<sw::Material>("bike");
    gpm->SetTexture();
    EXPECT_EQ(gpm->robotBody->mainTexture, t1);
    EXPECT_EQ(gpm->bikeMat->mainTexture, b1);
    EXPECT_EQ(body->mesh, m1);
    // Index 5 lies beyond both entries. The call must leave the material and the mesh as they
    // were, so the expected values are still those of robot 1.
    GameConstants::currentRobot = 5;
    gpm->SetTexture();
    EXPECT_EQ(gpm->robotBody->mainTexture, t1);
    EXPECT_EQ(body->mesh, m1);
}

// The parameter is the level number handed to build().
class StartPoint : public GamePlayManagerTest, public ::testing::WithParamInterface<int> {};

// Level 4 is played from the bike; level 3 from the robot, whose bike stays where it was.
TEST_P(StartPoint, TakesTheRobotAndInABikeLevelTheBike) {
    const int level = GetParam();
    build(level);
    sw::GameObject* start = object("Start");
    start->transform().setPosition({40, 0, -20});
    start->transform().setEulerAngles({0, 180, 0});
    // Taken after build() and before the event, so that for level 3 the bike is compared with the
    // place it really had.
    const sw::Vec3 bikeBefore = groundBike->transform().position();
    LevelHandler::SetStartPosition.raise(&start->transform());
    EXPECT_LT(sw::distance(robot->transform().position(), {40, 0, -20}), 1e-4f);
    // With level 4 the bike is expected at (40, 0, -20) together with the robot; with level 3 at
    // its earlier position. Distances under 1e-4 count as equal, since world positions come out of
    // float arithmetic.
    const sw::Vec3 bikeAt = level == 4 ? sw::Vec3{40, 0, -20} : bikeBefore;
    EXPECT_LT(sw::distance(groundBike->transform().position(), bikeAt), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartPoint, ::testing::Values(3, 4));

// Follows the end of a level along the game clock, counted from the last kill: time scale 0.3 up
// to 0.2 seconds, 0.6 up to 2.2 seconds, then 1.0 again, and the completion dialog at 2.5 seconds.
TEST_F(Flow, TheTenthKillOfTenSlowsTimeAndCompletesTheLevelTwoAndAHalfSecondsLater) {
    build(8);
    gpm->SetLevelType(1);
    gpm->SetEnemiesToKill(10);
    // The HUD text is compared after a frame has run, because it is refreshed during frames and
    // not at the moment the numbers change.
    runFrames(1);
    EXPECT_EQ(killCounter(), "0/10");
    // Nine kills, one short of the target: the counter moves, but time must still run at full
    // speed.
    for (int i = 0; i < 9; ++i) kits::EnemyDamage::EnemyKilled.raise();
    runFrames(1);
    EXPECT_EQ(killCounter(), "9/10");
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);

    // The camera was built inactive. It is switched on here so that the last kill has something to
    // switch off.
    jetcam->setActive(true);
    kits::EnemyDamage::EnemyKilled.raise();
    // No frame lies between the kill and this reading, so it is the exact start of the sequence.
    // The slowdown and the camera change must already be in place, which is why they are checked
    // without running a frame.
    const double kill = runtime.gameClock();
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.3f);
    EXPECT_TRUE(isOn(jet->child(8))) << "the end camera comes up";
    EXPECT_FALSE(jetcam->activeSelf());
    runFrames(1);
    EXPECT_EQ(killCounter(), "10/10");

    // Waits on the game clock, counted from the kill and not from the start of the level as
    // runUntil() does.
    auto runUntilGameTime = [&](double t) {
        while (runtime.gameClock() - kill < t - 1e-6) runtime.runFrame();
    };
    // Each change is caught between two checks, one just before it and one just after. Here 0.19
    // must still show 0.3 and 0.21 must show 0.6, which puts the change near 0.2 seconds.
    runUntilGameTime(0.19);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.3f);
    runUntilGameTime(0.21);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.6f);
    runUntilGameTime(2.19);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 0.6f);
    // Together with the check at 2.19, this places the return to full speed near 2.2 seconds,
    // before the dialog appears.
    runUntilGameTime(2.22);
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);
    runUntilGameTime(2.48);
    EXPECT_FALSE(isOn(hud->levelCompleteDialogue));
    // Off at 2.48 and on at 2.52, so the dialog comes 2.5 seconds after the kill and the level is
    // marked as won by then.
    runUntilGameTime(2.52);
    EXPECT_TRUE(isOn(hud->levelCompleteDialogue));
    EXPECT_TRUE(GameConstants::levelComplete);

    // An eleventh kill only moves the counter.
    kits::EnemyDamage::EnemyKilled.raise();
    // A scale of 0.3 here would mean that the ending had started a second time. The target is met
    // by reaching ten, not by each kill past it.
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);
    runFrames(1);
    EXPECT_EQ(killCounter(), "11/10");
}

// One level set-up for the kill target. A type of 0 means that no level type is set at all, and
// name becomes the suffix of the generated test's name.
struct KillCase {
    const char* name;
    int level, type, target;
    bool completes;
};
class KillTargets : public GamePlayManagerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTargets, CompleteOnlyLevelsThatAreNotDual) {
    const KillCase& c = GetParam();
    build(c.level);
    if (c.type) gpm->SetLevelType(c.type);
    gpm->SetEnemiesToKill(c.target);
    // Calls the handler directly instead of raising the kill event, so this test covers the
    // counting and leaves the wiring to the event table below.
    for (int i = 0; i < c.target; ++i) GamePlayManager::EnemyDied();
    // Checked straight after the last kill. In the dual case five kills of five leave time at full
    // speed, while the other two cases drop to 0.3 at once.
    EXPECT_FLOAT_EQ(runtime.timeScale(), c.completes ? 0.3f : 1.0f);
    // The frames have to span the 2.5 seconds of game time before a level is marked as won, part
    // of which passes in slow motion. For the dual level the same wait shows that no completion
    // arrives late.
    runFrames(400);
    EXPECT_EQ(killCounter(), std::to_string(c.target) + "/" + std::to_string(c.target));
    EXPECT_EQ(GameConstants::levelComplete, c.completes);
}
INSTANTIATE_TEST_SUITE_P(Levels, KillTargets,
                         ::testing::Values(KillCase{"dual", 7, 3, 5, false}, KillCase{"untyped", 3, 0, 2, true},
                                           KillCase{"shooting", 0, 1, 3, true}),
                         [](const ::testing::TestParamInfo<KillCase>& c) { return std::string(c.param.name); });

class FreeLevels : public GamePlayManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FreeLevels, GiveHealthBackForEachClearedWave) {
    const int level = GetParam();
    build(level);
    runFrames(1);
    // Health is taken away first so that the later gift has room; at full health a limit could
    // hide it.
    extension->ApplyDamage(100.0f); // of 200 after doubling
    const float before = extension->healthLeft;
    RobotBattleHandler::SetEnemiesToKill.raise(4);
    runFrames(1);
    // Read after a frame with the new target already set, so the comparison at the end covers the
    // kills alone.
    const std::string counter = killCounter();
    for (int i = 0; i < 4; ++i) kits::EnemyDamage::EnemyKilled.raise();
    // Back at zero after the fourth kill of four, so the next wave is counted from the beginning.
    EXPECT_EQ(gpm->enemiesKilledSoFar, 0);
    // One gift for the whole wave, not one per kill: level 17 gives 10 and level 18 gives 20, so
    // four separate gifts would show up as 40 or 80.
    EXPECT_FLOAT_EQ(extension->healthLeft, before + (level == 17 ? 10.0f : 20.0f));
    runFrames(2);
    EXPECT_EQ(killCounter(), counter) << "the counter is not refreshed on free levels";
    // Clearing a wave must not start the ending used on other levels: no slow motion, and the
    // level is not won.
    EXPECT_FLOAT_EQ(runtime.timeScale(), 1.0f);
    EXPECT_FALSE(GameConstants::levelComplete);
}
INSTANTIATE_TEST_SUITE_P(Levels, FreeLevels, ::testing::Values(17, 18));

// at is the reveal time in seconds since the level was built. bike says which way the step goes:
// true for the flying buttons and the bike's controls, false for the robocar buttons with the
// robot's camera.
struct RevealCase {
    int level;
    double at;
    bool bike;
};
class FormButtonReveal : public GamePlayManagerTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(FormButtonReveal, ComesAtItsTimeWithItsStep) {
    const RevealCase& c = GetParam();
    build(c.level);
    // The test stops 0.05 seconds before the reveal and again 0.05 seconds after it. For level 4
    // that means nothing at 1.95 and the buttons at 2.05.
    runUntil(c.at - 0.05);
    EXPECT_FALSE(flyingButtons->activeSelf());
    EXPECT_FALSE(robocarButtons->activeSelf());
    // Puts the camera rig in the opposite of its expected state, on for a bike case and off for
    // the others, so that the last check on it can pass only if the controller switched it.
    rig->setActive(!c.bike ? false : true);
    runUntil(c.at + 0.05);
    EXPECT_EQ(flyingButtons->activeSelf(), c.bike);
    EXPECT_EQ(robocarButtons->activeSelf(), !c.bike);
    EXPECT_EQ(rig->activeSelf(), !c.bike);
    EXPECT_EQ(isOn(hud->rccCanvas), c.bike);
}
// Level 4 reveals its buttons after 2 seconds, levels 1 and 5 after 12. Level 5 is the case that
// gets the robocar set.
INSTANTIATE_TEST_SUITE_P(Levels, FormButtonReveal,
                         ::testing::Values(RevealCase{4, 2.0, true}, RevealCase{1, 12.0, true},
                                           RevealCase{5, 12.0, false}));

TEST_F(Flow, TheKillCounterReadsNoneOfNoneTenSecondsIn) {
    build();
    runUntil(9.9);
    EXPECT_EQ(killCounter(), "");
    runUntil(10.05);
    EXPECT_EQ(killCounter(), "0/0");
}

TEST_F(Flow, PickingPositionPutsTheRobotThereAndTellsTheHudWhetherItFlies) {
    build();
    sw::GameObject* point = object("PickPoint", {5, 2, -3});
    point->transform().setEulerAngles({0, 45, 0});
    // The first event hands over the point and the controller keeps it; the second, further down,
    // moves the robot there. In the reverse order there would be no point to move to.
    LevelHandler::SetPickUpPosition.raise(&point->transform());
    // Set after build() and before the pick-up event, so the HUD can learn of it only if the
    // controller asks for the state while handling that event.
    ctrl->flying = true;
    PickUpHandler::OnPickingPosition.raise();
    EXPECT_NEAR(sw::distance(robot->transform().position(), {5, 2, -3}), 0.0f, 1e-4f);
    EXPECT_NEAR(robot->transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_TRUE(hud->isFlying);
}

TEST_F(Flow, NextAndRestartShowTheLoadingScreenAndReloadTheScene) {
    // The scene list has to be loaded before a scene can be requested. ASSERT ends the test here
    // if it cannot be read, since the checks below would then say nothing about the controller.
    ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    build();
    LevelEndHandler::OnNextPressed.raise();
    EXPECT_TRUE(isOn(hud->dummyLoading));
    // The load is asked for but not carried out: no frame runs after the event, so the HUD object
    // checked above still exists.
    EXPECT_TRUE(runtime.scenes().loadPending());
}

// One row per subscription, in the order the controller wires them: what to raise, and how to
// see that the controller acted.
struct Row {
    int number;
    std::function<void()> prepare;
    std::function<void()> raise;
    std::function<bool()> acted;
};

// Plays one table twice, first with the controller enabled, when each row must show its effect,
// then with it disabled, when none may.
TEST_F(Flow, EachOfTheFiftyTwoEventsReachesItsHandlerUntilTheControllerIsDisabled) {
    build();
    runFrames(1);
    sw::GameObject* point = object("Point", {7, 1, 7});
    sw::GameObject* dialog = object("Dialog");
    auto* missileObject = object("Missile");
    // Held inactive so that it does not fly by itself; it only serves as the second argument of
    // the rocket event.
    missileObject->setActive(false);
    auto* missile = missileObject->addComponent<HomingMissile_Launcher>();
    // Counts the objective texts sent out. The rows that ask for the objective are judged by it:
    // the controller's handler leads to the level handler, which raises the text event heard here.
    // With the controller disabled that chain breaks and the count stays at zero.
    int objectiveShown = 0;
    Listener<LevelHandler::LevelObjectiveText> objective(LevelHandler::SetLevelObjectiveText,
                                                         [&](const std::string&) { ++objectiveShown; });
    // Same idea for the rocket button: pressing fire counts as handled when the launcher reports a
    // button state.
    int rocketButtonReports = 0;
    Listener<LauncherMechanics_Handler::SetRocketFireButton> rocket(LauncherMechanics_Handler::SetRocketButton,
                                                                    [&](bool) { ++rocketButtonReports; });
    auto noop = [] {};
    auto at = [](sw::GameObject* o, sw::Vec3 p) { return sw::distance(o->transform().position(), p) < 1e-4f; };
    auto objectiveRow = [&](int n, sw::Event<void()>& e) {
        // Demands exactly one text, so a handler that was subscribed twice would fail with a count
        // of two. The event is captured by reference and has to outlive the table.
        return Row{n, [&] { objectiveShown = 0; }, [&e] { e.raise(); }, [&] { return objectiveShown == 1; }};
    };
    auto controllerRow = [&](int n, std::function<void()> raise, std::function<bool()> acted) {
        // For rows with nothing to prepare: their check looks at the number of listeners on the
        // event and not at an effect.
        return Row{n, noop, std::move(raise), std::move(acted)};
    };
    // The lambdas refer to locals of this test, so the table must not be used outside it. Values
    // are chosen so that acting and not acting differ plainly: in row 23 health starts at 150 and
    // a hit of 10 gives 140, and in the second pass it stays at 150.
    const std::vector<Row> rows = {
        {1, [&] { gpm->pickingUpPosition = nullptr; }, [&] { LevelHandler::SetPickUpPosition.raise(&point->transform()); },
         [&] { return gpm->pickingUpPosition.get() == &point->transform(); }},
        {2, [&] { gpm->currentLevelType = 0; }, [] { LevelHandler::SetLevelType.raise(2); },
         [&] { return gpm->currentLevelType == 2 && hud->isRescueLevel; }},
        {3, [&] { obj(hud->objectiveDialogue).setActive(false); }, [] { LevelHandler::SetLevelObjectiveText.raise("Go"); },
         [&] { return isOn(hud->objectiveDialogue); }},
        {4, [&] { obj(extension->miniGun).setActive(false); }, [] { LevelHandler::ShowWeaponary.raise(); },
         [&] { return isOn(extension->miniGun); }},
        {5, [&] { robot->transform().setPosition({0, 1, 0}); },
         [&] { LevelHandler::SetStartPosition.raise(&point->transform()); }, [&] { return at(robot, {7, 1, 7}); }},
        {6, [&] { gpm->totalEnemiesToKill = 0; }, [] { LevelHandler::SetEnemiesToKill.raise(4); },
         [&] { return gpm->totalEnemiesToKill == 4; }},
        {7, [&] { gpm->totalEnemiesToKill = 0; }, [] { RobotBattleHandler::SetEnemiesToKill.raise(5); },
         [&] { return gpm->totalEnemiesToKill == 5; }},
        objectiveRow(8, RobotBattleHandler::ShowLevelObjective),
        {9, [&] { ctrl->starts = 0; }, [] { GpUiManager::OnFlyPressed.raise(); }, [&] { return ctrl->starts == 1; }},
        {10, [&] { gun1->gunStartFiring = gun2->gunStartFiring = false; }, [] { GpUiManager::OnFirePressed.raise(true); },
         [&] { return gun1->gunStartFiring && gun2->gunStartFiring; }},
        {11, [&] { ctrl->doCombat = false; }, [] { GpUiManager::OnEquipWeaponPressed.raise(); },
         [&] { return ctrl->doCombat; }},
        {12, [&] { rocketButtonReports = 0; }, [] { GpUiManager::OnRocketFirePressed.raise(); },
         [&] { return rocketButtonReports > 0; }},
        {13, [&] { ctrl->pickUps = 0; }, [] { GpUiManager::OnPickUpPressed.raise(); },
         [&] { return ctrl->pickUps == 1; }},
        {14, [&] { ctrl->h = ctrl->v = 1.0f; }, [] { GpUiManager::DisableJoyStick.raise(); },
         [&] { return ctrl->h == 0.0f && ctrl->v == 0.0f; }},
        {15, [&] { ctrl->stops = 0; }, [] { GpUiManager::StopRobotFlying.raise(); }, [&] { return ctrl->stops == 1; }},
        {16, [] { GameConstants::isShowingWarning = false; }, [] { GpUiManager::ShowWarning.raise(); },
         [] { return GameConstants::isShowingWarning; }},
        {17, [] { GameConstants::isShowingWarning = true; }, [] { GpUiManager::CancelWarning.raise(); },
         [] { return !GameConstants::isShowingWarning; }},
        {18, [&] { deathScene->setActive(false); }, [] { GpUiManager::OnRobotDied.raise(); },
         [&] { return deathScene->activeSelf(); }},
        {19, [&] { hud->rocketLauncherButton->interactable = true; },
         [] { LauncherMechanics_Handler::SetRocketButton.raise(false); },
         [&] { return !hud->rocketLauncherButton->interactable; }},
        {20, [&] { hud->healthBarFiller->setFillAmount(1.0f); },
         [] { HeroControllerExtension::NormalizedHealthLeft.raise(0.5f); },
         [&] { return hud->healthBarFiller->fillAmount() == 0.5f; }},
        {21, [&] { hud->inPickingPosition = true; }, [] { HeroControllerExtension::HasPickedUpPerson.raise(); },
         [&] { return !hud->inPickingPosition; }},
        {22, [&] { dust->setActive(false); }, [] { HeroControllerExtension::OnLandingEffect.raise(); },
         [&] { return dust->activeSelf(); }},
        {23, [&] { extension->healthLeft = 150.0f; }, [] { kits::EnemyAttack::ConsumePlayerHealth.raise(10.0f); },
         [&] { return extension->healthLeft == 140.0f; }},
        {24, [&] { enemyDamage->hitPoints = 1000.0f; }, [&] { MiniGun_FireScript_Handler::GunBulletsFired.raise(enemy); },
         [&] { return enemyDamage->hitPoints < 1000.0f; }},
        {25, [&] { heroCamera->minAngleY = heroCamera->maxAngleY = 0; },
         [] { MiniGun_FireScript_Handler::SetYAxis.raise(-10, 20); },
         [&] { return heroCamera->minAngleY == -10 && heroCamera->maxAngleY == 20; }},
        {26, [&] { enemyDamage->hitPoints = 100000.0f; },
         [&] { HomingMissile_Launcher::RocketFired.raise(enemy, missile); },
         [&] { return enemyDamage->hitPoints == 98000.0f; }},
        {27, [&] { hud->isGamePaused = true; }, [&] { ObjectiveDialogueHandler::ShowControls.raise(dialog); },
         [&] { return !hud->isGamePaused; }},
        {28, [&] { robot->transform().setPosition({0, 1, 0}); gpm->pickingUpPosition = &point->transform(); },
         [] { PickUpHandler::OnPickingPosition.raise(); }, [&] { return at(robot, {7, 1, 7}); }},
        objectiveRow(29, AccidentHandler::ShowLevelObjective),
        objectiveRow(30, HiestHandler::ShowLevelObjective),
        objectiveRow(31, petrolPumpBlastHandler::ShowLevelObjective),
        objectiveRow(32, PersonHitHandler::ShowLevelObjective),
        objectiveRow(33, AmbulanceHandler::ShowLevelObjective),
        objectiveRow(34, RoofTopFireHandler::ShowLevelObjective),
        objectiveRow(35, TriosLevelHandler::ShowLevelObjective),
        {36, [] { GameConstants::levelComplete = false; }, [] { FinalSpotHandler::LevelCompleteHandler.raise(); },
         [] {
             // Reads the flag and clears it again, so the win does not carry over into the rows
             // that follow, such as the kill in the next one.
             const bool won = GameConstants::levelComplete;
             GameConstants::levelComplete = false;
             return won;
         }},
        {37, [&] { gpm->enemiesKilledSoFar = 0; }, [] { kits::EnemyDamage::EnemyKilled.raise(); },
         [&] { return gpm->enemiesKilledSoFar == 1; }},
        {38, [&] { obj(hud->dummyLoading).setActive(false); }, [] { LevelEndHandler::OnNextPressed.raise(); },
         [&] { return isOn(hud->dummyLoading); }},
        {39, [&] { obj(hud->dummyLoading).setActive(false); }, [] { LevelEndHandler::OnRestartPressed.raise(); },
         [&] { return isOn(hud->dummyLoading); }},
        {40, [&] { ctrl->flying = true; hud->isFlying = false; }, [] { kits::HeroCtrl::RobotFlyingStopped.raise(); },
         [&] { return hud->isFlying; }},
        {41, [&] { hud->isGamePaused = true; }, [&] { PauseHandler::ShowGameControls.raise(dialog); },
         [&] { return !hud->isGamePaused; }},
        {42, [&] { obj(hud->dummyLoading).setActive(false); }, [] { PauseHandler::OnRestartPressed.raise(); },
         [&] { return isOn(hud->dummyLoading); }},
        // 43 and 46 are heard and do nothing: the tutorial and the drop point finish by themselves.
        controllerRow(43, [] { TutorialHandler::LevelCompleteHandler.raise(); },
                      [] { return TutorialHandler::LevelCompleteHandler.count() == 1; }),
        {44, [&] { ctrl->h = ctrl->v = 1.0f; }, [] { TutorialHandler::DisableJoyStick.raise(); },
         [&] { return ctrl->h == 0.0f && ctrl->v == 0.0f; }},
        {45, [&] { gpm->pickingUpPosition = nullptr; },
         [&] { TriosLevelHandler::SetPickUpPosition.raise(&point->transform()); },
         [&] { return gpm->pickingUpPosition.get() == &point->transform(); }},
        controllerRow(46, [] { DropPerson::OnDropingPosition.raise(); },
                      [] { return DropPerson::OnDropingPosition.count() == 1; }),
        {47, [&] { robotButton->setActive(true); }, [] { GpUiManager::OnSwitchToRobotMode.raise(); },
         [&] { return !robotButton->activeSelf(); }},
        {48, [&] { carButton->setActive(true); }, [] { GpUiManager::OnSwitchTojetMode.raise(); },
         [&] { return !carButton->activeSelf(); }},
        {49, [&] { flyingcarActiveButton->setActive(true); }, [] { GpUiManager::OnFlyingCarMode.raise(); },
         [&] { return !flyingcarActiveButton->activeSelf(); }},
        {50, [&] { flyingcarDeActiveButton->setActive(true); }, [] { GpUiManager::OnGroundCarMode.raise(); },
         [&] { return !flyingcarDeActiveButton->activeSelf(); }},
        {51, [&] { boostParticles->setActive(false); }, [] { GpUiManager::OnBoost.raise(); },
         [&] { return boostParticles->activeSelf(); }},
        {52, [&] { boostParticles->setActive(true); }, [] { GpUiManager::OnBoostDeactive.raise(); },
         [&] { return !boostParticles->activeSelf(); }},
    };
    // A lost or extra row ends the test before anything is played, so a table that no longer
    // covers each wired event is noticed.
    ASSERT_EQ(rows.size(), 52u);

    auto play = [&](bool expectAct) {
        for (const Row& row : rows) {
            SCOPED_TRACE("row " + std::to_string(row.number));
            // The row's distance from the start of the table plus one: the first row gives 0 + 1 =
            // 1. This works because a vector keeps its elements side by side and the loop takes
            // them by reference, not as copies.
            EXPECT_EQ(row.number, &row - rows.data() + 1);
            // Gives each row the robot switched on, whatever an earlier row did to its active
            // flag.
            robot->setActive(true);
            row.prepare();
            row.raise();
            // Since prepare has just wiped out the effect of the first pass, a leftover from it
            // cannot pass for a reaction in the second.
            EXPECT_EQ(row.acted(), expectAct);
        }
    };
    play(true);
    // The controller is disabled and not destroyed, because the second pass still writes to its
    // fields while preparing and reads them in its checks.
    gpm->gameObject().setActive(false);
    play(false);
    // A count of zero is stronger than seeing no effect: the subscription itself must be gone.
    // AircraftHit has no row in the table, yet nobody may be left listening to it either.
    EXPECT_EQ(GpUiManager::OnFlyPressed.count(), 0u);
    EXPECT_EQ(kits::EnemyDamage::EnemyKilled.count(), 0u);
    EXPECT_EQ(kits::AircraftDamage::AircraftHit.count(), 0u);
}

TEST_F(Flow, FlightRequestsAreReportedAgainOnceTheStateHasSettled) {
    build();
    // The HUD starts out with the opposite of the robot's real state, so the false seen after the
    // call must have been written by the controller.
    hud->isFlying = true;
    ctrl->flying = false;
    // The robot is not flying, so the request goes to StartFlying(). The recorder only counts it
    // and leaves flying at false, and that is the value the HUD receives.
    gpm->OnFlyPressed();
    EXPECT_EQ(ctrl->starts, 1);
    EXPECT_FALSE(hud->isFlying) << "the state read at once is still the old one";
    ctrl->flying = true;
    // Despite its name, this event makes the controller read the state again and pass on what it
    // finds, here true.
    kits::HeroCtrl::RobotFlyingStopped.raise();
    EXPECT_TRUE(hud->isFlying);
    // The same call now finds the robot flying and takes the other branch, so it stops the flight
    // instead of starting it a second time.
    gpm->OnFlyPressed();
    EXPECT_EQ(ctrl->stops, 1);
}

} // namespace
} // namespace steelwing::testing
