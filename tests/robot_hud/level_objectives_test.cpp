// The tutorial, the story set pieces, the objective triggers and the robot battles, each in its
// level of the real "GamePlay" scene, started as the robot selection starts a level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/character_controller/hero_ctrl.h"
#include "kits/joystick/joystick.h"
#include "robot/robot_hero_ctrl.h"
#include "robot_hud/accident_handler.h"
#include "robot_hud/ambulance_handler.h"
#include "robot_hud/drop_person.h"
#include "robot_hud/final_spot_handler.h"
#include "robot_hud/hiest_handler.h"
#include "robot_hud/person_hit_handler.h"
#include "robot_hud/person_switching_handler.h"
#include "robot_hud/petrol_pump_blast_handler.h"
#include "robot_hud/pick_up_handler.h"
#include "robot_hud/robot_battle_handler.h"
#include "robot_hud/roof_top_fire_handler.h"
#include "robot_hud/trios_level_handler.h"
#include "robot_hud/tutorial_handler.h"
#include "tests/robot/gameplay_scene.h"

namespace steelwing::testing {
namespace {

// The record comes up two frames into the level, and each step may end a frame late.
constexpr double slack = 0.12;

// Gives the scene path of level n's root. The tests append child names to it, so level(9) +
// "/DropPoint" is "LevelHandler/Level9/DropPoint".
std::string level(int n) { return "LevelHandler/Level" + std::to_string(n); }
// The person the robot carries in level n rides on the robot.
std::string personInHand(int n) { return "Robot/Carry/Level" + std::to_string(n) + "Person"; }

// Drives a level through its physics: a test puts the player's body on a trigger, lets frames run,
// and reads the outcome from the scene's active flags and from counted events. Times are measured
// from levelStart, which a test may set again to count from a later moment.
class LevelObjectivesTest : public GamePlaySceneTest {
protected:
    // The robot's body as the triggers see it: a box and a body that stays where it is put. A
    // robot level's own robot gets them; a bike level gets a stand-in tagged as the robot.
    sw::GameObject& playerBody() {
        sw::GameObject* robot = sw::GameObject::find("Robot");
        if (!robot || !robot->activeInHierarchy()) {
            robot = sw::GameObject::create("RobotStandIn");
            robot->setTag("Player");
        }
        // A collider or rigidbody the robot already has is kept, and just the missing ones are
        // added.
        if (!robot->getComponent<sw::Collider>()) robot->addComponent<sw::BoxCollider>()->setSize({1, 2, 1});
        auto* body = robot->getComponent<sw::Rigidbody>();
        if (!body) body = robot->addComponent<sw::Rigidbody>();
        // Set on an existing body too, so that the robot does not sink from a trigger between two
        // checks.
        body->useGravity = false;
        return *robot;
    }
    // Puts the robot on `path`'s spot and runs until a physics step has seen it there.
    void stepOnto(sw::GameObject& robot, const std::string& path) {
        // The transform is set directly, so the body jumps to the spot and does not cross other
        // triggers on the way.
        robot.transform().setPosition(object(path).transform().position());
        runFrames(2);
    }
    // Takes the body out of whatever trigger it stands in, so that a later stepOnto counts as a
    // new entry and not as a stay. The two frames let physics see the exit before the next move.
    void stepAway(sw::GameObject& robot) {
        robot.transform().setPosition({5000, 0, 5000});
        runFrames(2);
    }
    // Runs until `condition` holds, at most `limit` seconds into the level; the time it took.
    double firstTime(const std::function<bool()>& condition, double limit) {
        while (!condition() && sinceStart() < limit) runtime.runFrame();
        // Also returns when the limit ran out, without saying so. Callers compare the result with
        // the expected time: waiting for 2.3 with a limit of 5.0, a condition that does not come
        // gives about 5.0 and fails the check.
        return sinceStart();
    }
    template <class T>
    static T& at(const std::string& path) { return component<T>(path); }

    ControllerWiring wiring;
};

// --- The tutorial -----------------------------------------------------------------------------

TEST_F(LevelObjectivesTest, TheTutorialRunsItsLessonsInLevel0) {
    // All paths below hang off the tutorial's own record, except the walk points and the start
    // point, which belong to the level.
    const std::string t = level(0) + "/Tutorial";
    // Reads the label afresh at each call, so it serves both as a check and inside a condition to
    // wait for.
    auto lesson = [&] { return at<sw::Text>(t + "/Heading/LessonText").text; };
    // Declared before the subscriptions that hold references to them, so the counters are
    // destroyed after those.
    int stops = 0, flyPresses = 0, ends = 0;
    Subscription<TutorialHandler::JoyStickManager> stop{TutorialHandler::DisableJoyStick, [&] { ++stops; }};
    Subscription<GpUiManager::FlyPressed> fly{GpUiManager::OnFlyPressed, [&] { ++flyPresses; }};
    Subscription<TutorialHandler::LevelComplete> end{TutorialHandler::LevelCompleteHandler, [&] { ++ends; }};

    startLevel(0);
    // A copy, taken once the level has started and the handler can be looked up. The later checks
    // compare against it without going back to the component.
    const std::vector<std::string> texts = at<TutorialHandler>(t).tutorialTexts;
    // Must stop the test here: the checks below index up to texts[6], which would read past the
    // end of a shorter list.
    ASSERT_EQ(texts.size(), 7u);
    sw::GameObject& robot = playerBody();
    runFrames(3);
    EXPECT_TRUE(sound("GameMusic").isPlaying());
    EXPECT_TRUE(active(t + "/BlackImage"));
    // Moved off the start on purpose. The position check after the fade then holds only if the
    // tutorial itself has put the robot back on StartPoint.
    robot.transform().setPosition({-30, 0, -30});

    // Opening fade (0.5 s, 4 steps of 0.1 s up, 0.5 s, 0.5 s, 4 steps down), then the walk.
    EXPECT_NEAR(firstTime([&] { return active(t + "/Heading"); }, 5.0), 2.3, slack);
    EXPECT_TRUE(active(t + "/JoyStick"));
    EXPECT_FALSE(active(t + "/BlackImage"));
    EXPECT_EQ(lesson(), texts[0]);
    EXPECT_EQ(robot.transform().position(), object(level(0) + "/StartPoint").transform().position());

    // The stick is pushed before the walk point is reached, so that the isHeld check below shows
    // the tutorial letting go of it and not a stick that was idle anyway.
    at<kits::Joystick>(t + "/JoyStick").drag(0, 1);
    stepOnto(robot, level(0) + "/WalkPoint");
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(active(level(0) + "/WalkPoint"));
    EXPECT_FALSE(active(t + "/JoyStick"));
    EXPECT_FALSE(at<kits::Joystick>(t + "/JoyStick").isHeld);
    // Starts the clock again at the walk point. The frames already spent in stepOnto fall within
    // slack.
    levelStart = runtime.gameClock();

    // The same fade as at the opening, now from the new zero: 0.5 + 0.4 + 0.5 + 0.5 + 0.4 = 2.3 s.
    EXPECT_NEAR(firstTime([&] { return active(t + "/Heading"); }, 5.0), 2.3, slack);
    EXPECT_EQ(lesson(), texts[1]);
    EXPECT_TRUE(active(t + "/SwipeHint") && active(t + "/TouchPadArea"));
    // Counted from the moment the swipe lesson appears, so the 6 s below are that lesson's own
    // length.
    levelStart = runtime.gameClock();
    EXPECT_NEAR(firstTime([&] { return active(t + "/FlyButton"); }, 8.0), 6.0, slack);
    EXPECT_EQ(lesson(), texts[2]);

    // The tutorial's fly button flies the robot (through the HUD) and teaches the flight.
    ASSERT_TRUE(at<sw::Button>(t + "/FlyButton").click());
    // The next two waits share this zero and are not added up: the lesson changes 6 s after the
    // click and the second walk point comes 12 s after the click.
    levelStart = runtime.gameClock();
    EXPECT_EQ(flyPresses, 1);
    EXPECT_EQ(lesson(), texts[3]);
    EXPECT_TRUE(active(t + "/PointerToFly"));
    EXPECT_NEAR(firstTime([&] { return lesson() == texts[4]; }, 8.0), 6.0, slack);
    EXPECT_TRUE(active(t + "/JoyStick"));
    EXPECT_NEAR(firstTime([&] { return active(level(0) + "/SecondWalkPoint"); }, 14.0), 12.0, slack);
    EXPECT_EQ(lesson(), texts[5]);
    EXPECT_TRUE(active(t + "/MapData"));

    // The second stop brings the fly button back and puts the map away, with no fade to wait for.
    stepOnto(robot, level(0) + "/SecondWalkPoint");
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(lesson(), texts[6]);
    EXPECT_TRUE(active(t + "/FlyButton"));
    EXPECT_FALSE(active(t + "/MapData"));

    ASSERT_TRUE(at<sw::Button>(t + "/FlyButton").click());
    // Both closing times run from this second click: the end is reported at 4 s, and the
    // tutorial's record goes inactive at 5 s, one second after the report.
    levelStart = runtime.gameClock();
    EXPECT_EQ(flyPresses, 2);
    EXPECT_NEAR(firstTime([&] { return ends == 1; }, 6.0), 4.0, slack);
    EXPECT_NEAR(firstTime([&] { return !active(t); }, 6.0), 5.0, slack);
    EXPECT_TRUE(active(level(0))) << "the level itself goes on: its kills are still to come";
}

// --- The set pieces ---------------------------------------------------------------------------

struct SetPieceCase {
    int level;
    // The static event through which this level's handler asks for the objective. A pointer lets
    // one table cover handlers of unrelated types.
    sw::Event<void()>* objective;
    double ends;                       // seconds into the level
    std::vector<std::string> upAfter;  // under the level's record
    // Paths under the same record that must be inactive once the scene has ended.
    std::vector<std::string> downAfter;
};

// Each row is checked three times: shortly before its end nothing is complete, at its end the swap
// and one request have come, and three seconds later there is still one request.
TEST_F(LevelObjectivesTest, EachSetPieceSwapsItsPropsAtItsTimeAndAsksForTheObjective) {
    const SetPieceCase cases[] = {
        {1, &AccidentHandler::ShowLevelObjective, 11.0,
         {"PickUpPoint", "LyingPerson", "Accident/DamagedCar"},
         {"Accident/CutSceneCam", "Accident/FastCar", "Accident/SlowCar", "Accident/HitParticle"}},
        {2, &AmbulanceHandler::ShowLevelObjective, 8.8,
         {"PickUpPoint", "LyingPerson", "AmbulanceScene/Driver", "AmbulanceScene/ParkedAmbulance"},
         {"AmbulanceScene/CutSceneCam", "AmbulanceScene/Ambulance"}},
        {4, &PersonHitHandler::ShowLevelObjective, 10.0,
         {"PickUpPoint", "LyingPerson", "PersonHit/TrafficCar"},
         {"PersonHit/CutSceneCam", "PersonHit/WalkingPerson"}},
        {6, &RoofTopFireHandler::ShowLevelObjective, 6.0,
         {"PickUpPoint", "RoofTopFire/RealAmbulance", "RoofTopFire/RealFireCar", "RoofTopFire/Residents"},
         {"RoofTopFire/CutSceneCam", "RoofTopFire/DummyAmbulance", "RoofTopFire/DummyFireCar"}},
        {7, &petrolPumpBlastHandler::ShowLevelObjective, 5.0, {"PickUpPoint", "PetrolPump/BurntCar"},
         {"PetrolPump/CutSceneCam", "PetrolPump/Car"}},
        {9, &TriosLevelHandler::ShowLevelObjective, 6.0, {"PickUpPoint", "LyingPerson"},
         {"CivilianAttack/CutSceneCam", "CivilianAttack/DummyCriminals", "CivilianAttack/DummyCivilians",
          "Criminals"}},
        {11, &HiestHandler::ShowLevelObjective, 0.0, {"Robbers"}, {"PickUpPoint"}},
    };
    for (const SetPieceCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        int asked = 0;
        // Subscribed before the level starts, so that a request raised during loading is counted
        // too. Level 11 needs this, as its time is 0. Both the counter and the subscription belong
        // to one pass of the loop.
        Subscription<void()> objective{*c.objective, [&] { ++asked; }};
        startLevel(c.level);
        // True only when both lists hold together, so the time measured with it is that of the
        // last prop to change.
        auto swapped = [&] {
            for (const auto& name : c.upAfter)
                if (!active(level(c.level) + "/" + name)) return false;
            for (const auto& name : c.downAfter)
                if (active(level(c.level) + "/" + name)) return false;
            return true;
        };
        // Level 11 swaps at the start and has no earlier moment to look at. The other rows do:
        // level 7, with 5.0, is looked at 4.8 s in.
        if (c.ends > 0.5) {
            runUntil(c.ends - 0.2);
            EXPECT_FALSE(swapped());
            EXPECT_EQ(asked, 0);
        }
        // The limit lies a full second past the expected time, far outside slack, so a swap that
        // does not come fails here.
        EXPECT_NEAR(firstTime(swapped, c.ends + 1.0), c.ends, slack);
        EXPECT_TRUE(swapped());
        EXPECT_EQ(asked, 1);
        // Three more seconds give a repeated request time to show up.
        runUntil(c.ends + 3.0);
        EXPECT_EQ(asked, 1) << "once per load";
    }
}

TEST_F(LevelObjectivesTest, TheSetPiecesPlayTheirSoundsThroughTheSoundService) {
    startLevel(1);
    runFrames(3);
    EXPECT_TRUE(sound("CarEngine").isPlaying());
    // Level 1's scene swaps its props at 11 s; by then the engine must be silent and the crash
    // must have been played.
    runUntil(11.0 + slack);
    EXPECT_FALSE(sound("CarEngine").isPlaying());
    EXPECT_EQ(sound("CarCrash").playCount(), 1);

    startLevel(2);
    // The sound is caught in a window: it plays at 5.12 s and has stopped by 6 s.
    runUntil(5.0 + slack);
    EXPECT_TRUE(sound("IgnitionFailure").isPlaying());
    runUntil(6.0);
    EXPECT_FALSE(sound("IgnitionFailure").isPlaying());

    startLevel(4);
    runUntil(4.0 + slack);
    // The play count holds whether or not the sound is still running when it is read.
    EXPECT_EQ(sound("Ouch").playCount(), 1);

    startLevel(7);
    runFrames(3);
    EXPECT_EQ(sound("Blast").playCount(), 1);
}

// --- Objective triggers -----------------------------------------------------------------------

TEST_F(LevelObjectivesTest, ARescueRunsFromThePickUpPointToTheFinalSpot) {
    struct Case {
        int level;
        // Names of the persons on the ground under the level's record, one or two by level; all of
        // them must vanish at the pick-up.
        std::vector<std::string> lying;
    };
    const Case cases[] = {{12, {"LyingPerson"}}, {13, {"LyingPerson"}}, {14, {"LyingPerson1", "LyingPerson2"}},
                          {15, {"LyingPerson1", "LyingPerson2"}}, {16, {"LyingPerson1", "LyingPerson2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string l = level(c.level);
        int pickUps = 0, completions = 0;
        Subscription<PickUpHandler::PickUpPerson> picked{PickUpHandler::OnPickingPosition, [&] { ++pickUps; }};
        // This listener opens the dialogue through the HUD itself, so the dialogue check at the
        // end of the pass depends on this call as well as on the report.
        Subscription<FinalSpotHandler::LevelComplete> won{FinalSpotHandler::LevelCompleteHandler, [&] {
                                                              ++completions;
                                                              hud().ShowLevelCompleteDialogue();
                                                          }};
        startLevel(c.level);
        runFrames(3);
        sw::GameObject& robot = playerBody();
        auto* robotControl = robot.getComponent<kits::HeroCtrl>();
        // Losing control is read from this component's enabled flag, so a body without a
        // controller is given one.
        if (!robotControl) robotControl = robot.addComponent<RobotHeroCtrl>();
        ASSERT_TRUE(active(l + "/PickUpPoint"));
        // Down at first, so that finding it up after the step shows the pick-up point's doing.
        ASSERT_FALSE(active(l + "/FinalSpot"));

        stepOnto(robot, l + "/PickUpPoint");
        EXPECT_EQ(pickUps, 1);
        EXPECT_TRUE(active(l + "/FinalSpot"));
        EXPECT_FALSE(active(l + "/PickUpPoint/MapPoint"));
        EXPECT_FALSE(component<sw::SkinnedMeshRenderer>(l + "/PickUpPoint/Marker").enabled());

        // The pick-up moment swaps the lying persons for the one in the robot's hand.
        component<PersonSwitchingHandler>("Robot").SwitchPersons();
        for (const auto& name : c.lying) EXPECT_FALSE(active(l + "/" + name)) << name;
        // Reads the person's own flag, which can be set even where the robot it rides on is
        // inactive.
        EXPECT_TRUE(object(personInHand(c.level)).activeSelf());

        // Leaves and enters again, since a body that merely stayed would not test that the pick-up
        // fires once.
        stepAway(robot);
        stepOnto(robot, l + "/PickUpPoint");
        EXPECT_EQ(pickUps, 1);
        stepOnto(robot, l + "/FinalSpot");
        EXPECT_FALSE(robotControl->enabled());
        // Levels 14 and 15 hand their two rescued over at the final spot.
        EXPECT_EQ(object(personInHand(c.level)).activeSelf(), c.level != 14 && c.level != 15);
        // firstTime works in seconds since the level's start, so the entry time is added to the
        // limit and taken off the result. Entered at 1.5 s, the completion is due near 3.5 s,
        // which gives 2.0.
        const double reached = sinceStart();
        EXPECT_NEAR(firstTime([&] { return completions == 1; }, reached + 3.0) - reached, 2.0, slack);
        EXPECT_TRUE(active("HUD/LevelCompleteDialog"));
        EXPECT_FALSE(component<sw::SkinnedMeshRenderer>(l + "/FinalSpot/Marker").enabled());
    }
}

TEST_F(LevelObjectivesTest, TheRaceOfLevel10EndsAtItsFinalSpot) {
    int completions = 0, pickUps = 0;
    Subscription<FinalSpotHandler::LevelComplete> won{FinalSpotHandler::LevelCompleteHandler, [&] { ++completions; }};
    Subscription<PickUpHandler::PickUpPerson> picked{PickUpHandler::OnPickingPosition, [&] { ++pickUps; }};
    startLevel(10);
    runFrames(3);
    sw::GameObject& rider = playerBody();
    // The race has no rescue to open the final spot, so it must be up from the start.
    ASSERT_TRUE(active(level(10) + "/FinalSpot"));
    stepOnto(rider, level(10) + "/FinalSpot");
    runUntil(sinceStart() + 2.0 + slack);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(pickUps, 0);
}

// The docks: the first civilian to the drop point; the scene's second stage names the second
// pick-up point, whose civilian then goes to the final spot.
TEST_F(LevelObjectivesTest, TheDocksRescueTakesBothCiviliansInTwoStages) {
    const std::string l = level(9);
    int drops = 0, completions = 0;
    // Keeps each transform the scene names, so that both the number of calls and the very object
    // can be checked.
    std::vector<sw::Transform*> pickPoints;
    Subscription<DropPerson::DropThePerson> dropped{DropPerson::OnDropingPosition, [&] { ++drops; }};
    Subscription<TriosLevelHandler::PickingUpPosition> named{
        TriosLevelHandler::SetPickUpPosition, [&](sw::Transform* p) { pickPoints.push_back(p); }};
    Subscription<FinalSpotHandler::LevelComplete> won{FinalSpotHandler::LevelCompleteHandler, [&] { ++completions; }};
    startLevel(9);
    // The attack scene ends at 6 s, and it is that swap which puts the first pick-up point up.
    runUntil(6.0 + slack);
    sw::GameObject& rider = playerBody();

    stepOnto(rider, l + "/PickUpPoint");
    component<PersonSwitchingHandler>("Robot").SwitchPersons();
    EXPECT_FALSE(active(l + "/LyingPerson"));
    EXPECT_TRUE(object(personInHand(9)).activeSelf()); // in the robot's arms, the robot off on the bike
    ASSERT_TRUE(active(l + "/DropPoint"));
    // The drop point brings on the second stage itself.
    stepOnto(rider, l + "/DropPoint");
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(active(l + "/LyingPerson2"));
    EXPECT_TRUE(active(l + "/Criminals"));
    EXPECT_TRUE(active(l + "/CivilianAttack/BlackImage"));
    // Leaves time for the black image to come and go and for the second pick-up point to be named.
    runUntil(sinceStart() + 2.5);
    EXPECT_FALSE(active(l + "/CivilianAttack/BlackImage"));
    ASSERT_EQ(pickPoints.size(), 1u);
    // Compares addresses: it must be the scene's own transform, not one at an equal position.
    EXPECT_EQ(pickPoints[0], &object(l + "/PickUpPoint2").transform());
    ASSERT_TRUE(active(l + "/PickUpPoint2"));
    stepOnto(rider, l + "/PickUpPoint2");
    // The second pick-up point opens the final spot, where the first one opened the drop point.
    ASSERT_TRUE(active(l + "/FinalSpot"));
    stepOnto(rider, l + "/FinalSpot");
    runUntil(sinceStart() + 2.0 + slack);
    EXPECT_EQ(completions, 1);
}

TEST_F(LevelObjectivesTest, TheHeistShowsItsHostageAtTheVaultDoor) {
    startLevel(11);
    runFrames(3);
    EXPECT_FALSE(active(level(11) + "/PickUpPoint"));
    // Reaching the vault door is what brings up the pick-up point and the hostage; the point was
    // down just before.
    stepOnto(playerBody(), level(11) + "/VaultDoor");
    EXPECT_TRUE(active(level(11) + "/PickUpPoint"));
    EXPECT_TRUE(active(level(11) + "/LyingPerson"));
}

// --- The robot battles --------------------------------------------------------------------------

TEST_F(LevelObjectivesTest, EachFreeLevelOpensItsBattleAndSendsWaveAfterWave) {
    struct Case {
        // Bounds on the size of a wave, the minimum included and the maximum not: level 17 sends
        // 2, 3 or 4 enemies, level 18 sends 3, 4 or 5.
        int level, minimum, maximum;
        // When the second wave is due, in seconds from the level's start and not from the first
        // wave.
        double waveEvery;
    };
    for (const Case& c : {Case{17, 2, 5, 45.0}, Case{18, 3, 6, 40.0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string l = level(c.level);
        // One entry per reported wave, holding its size.
        std::vector<int> waves;
        int asked = 0;
        Subscription<RobotBattleHandler::EnemiesCount> kills{RobotBattleHandler::SetEnemiesToKill,
                                                             [&](int n) { waves.push_back(n); }};
        Subscription<RobotBattleHandler::ShowObjective> objective{RobotBattleHandler::ShowLevelObjective,
                                                                  [&] { ++asked; }};
        auto enemies = [] { return sw::GameObject::findAllWithTag("Enemy").size(); };
        startLevel(c.level);
        runFrames(3);
        // The level's surroundings are put away while the opening scene runs, and are checked to
        // be back once the objective has been asked for.
        EXPECT_FALSE(active(l + "/LiveEnvironment"));
        EXPECT_FALSE(active(l + "/Traffic"));
        EXPECT_NEAR(firstTime([&] { return active(l + "/Battle/CutScene/DropShips"); }, 4.0), 2.0, slack);
        EXPECT_NEAR(firstTime([&] { return asked == 1; }, 8.0), 6.0, slack);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_GE(waves[0], c.minimum);
        EXPECT_LT(waves[0], c.maximum);
        // The enemies are counted one frame after the report, so they need not exist yet at the
        // moment the number is raised.
        runFrames(1);
        EXPECT_EQ(enemies(), static_cast<std::size_t>(waves[0]));
        // Each enemy lands facing the arena's middle, where the robot starts.
        const sw::Vec3 middle = object(l + "/StartPoint").transform().position();
        for (sw::GameObject* enemy : sw::GameObject::findAllWithTag("Enemy")) {
            const sw::Vec3 in = middle - enemy->transform().position();
            // With a forward of unit length this asks for a cosine above 0.95, about 18 degrees
            // off at most. For an enemy 20 units from the middle the dot product must exceed 19.
            EXPECT_GT(sw::dot(enemy->transform().forward(), in), 0.95f * sw::magnitude(in));
        }
        EXPECT_FALSE(active(l + "/Battle/CutScene"));
        EXPECT_TRUE(active(l + "/LiveEnvironment"));
        EXPECT_TRUE(active(l + "/Traffic"));

        EXPECT_NEAR(firstTime([&] { return waves.size() == 2; }, c.waveEvery + 2.0), c.waveEvery, slack);
        EXPECT_GE(waves[1], c.minimum);
        EXPECT_LT(waves[1], c.maximum);
        runFrames(1);
        // Nothing kills the first wave here, so the two add up: waves of 3 and 4 leave 7 enemies.
        EXPECT_EQ(enemies(), static_cast<std::size_t>(waves[0] + waves[1]));
        EXPECT_EQ(asked, 1);
    }
}

} // namespace
} // namespace steelwing::testing
