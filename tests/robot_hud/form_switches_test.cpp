// The stand-alone robot-bike switch and the jet-robot switch with its landing zones, on hand-built
// rigs.
#include <memory>

#include "engine/animation/animation.h"
#include "kits/bike/bike_camera.h"
#include "kits/flight/flight_system.h"
#include "robot_hud/game_manager_bike.h"
#include "robot_hud/jet_to_robot_conversion_triger.h"
#include "robot_hud/player_position_switching.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// These tests build small rigs by hand and check how the player changes form: robot to bike and
// back, robot to jet and back, and the landing button offered in conversion zones. Each switch
// fixture creates its objects in the state of the robot form, hands them to the switch component
// and then activates the rig. A test calls one switch method, checks what changes at once, then
// lets the clock run and checks what changes later. Times count from the latest markStart(), so
// each direction is timed from its own request. Visibility is read from an object's own active
// flag, not from its parents.
bool on(const sw::GameObject* o) { return o && o->activeSelf(); }
bool near(sw::Vec3 a, sw::Vec3 b) { return sw::distance(a, b) < 1e-3f; }

class RobotBikeSwitchTest : public ScenePieceTest {
protected:
    RobotBikeSwitchTest() {
        sw::GameObject* rig = held("Switch");
        switcher = rig->addComponent<GameManagerBike>();
        robot = object("Robot");
        body = object("Body", robot);
        // Robot, model and bike are kept at different places, so a position check shows which
        // object a new place was copied from.
        robot->transform().setPosition({3, 0, 3});
        robotCam = object("RobotCam");
        object("Lens", robotCam);
        // The detail object sits three levels below the robot camera, under its second child, so
        // the test sees whether the switch reaches that deep.
        camDetail = object("Detail", object("Mount", object("Arm", robotCam)));
        model = object("TransformerRobo", nullptr, false);
        model->transform().setPosition({10, 0, 20});
        model->transform().setEulerAngles({0, 90, 0});
        auto* anim = model->addComponent<sw::Animation>();
        anim->playAutomatically = false;
        // The two named clips last 2.0 s and the default clip 2.5 s. The differing lengths show
        // which one times a change: the way back is expected at 2.5 s, which can't come from
        // BikeToRobot.
        anim->clips = {std::make_shared<sw::AnimationClip>("RobotToBike", 2.0f, false),
                       std::make_shared<sw::AnimationClip>("BikeToRobot", 2.0f, false)};
        anim->defaultClip = std::make_shared<sw::AnimationClip>("Transform", 2.5f, false);
        bike = object("Bike", nullptr, false);
        viewRig = object("BikeView", nullptr, false);
        camera = viewRig->addComponent<kits::BikeCamera>();
        // Tests must use exactly these names: indexing the map with an unknown key adds a null
        // pointer, which on() reports as off.
        for (const char* name : {"BikeButton", "RobotButton", "PauseButton", "TimeBar", "BikeCanvas", "Hint"})
            hud[name] = object(name);
        hud["RobotButton"]->setActive(false);
        hud["BikeCanvas"]->setActive(false);
        fire = object("FireButton");

        switcher->vehicle = {bike};
        switcher->GpButtons = {fire};
        switcher->Robot = robot;
        switcher->RobotCam = robotCam;
        switcher->TransformerRobo = model;
        switcher->BikeButton = hud["BikeButton"];
        switcher->RobotButton = hud["RobotButton"];
        switcher->PauseButton = hud["PauseButton"];
        switcher->TimeBar = hud["TimeBar"];
        switcher->BikeCanvas = hud["BikeCanvas"];
        switcher->bikeViewRig = viewRig;
        switcher->bikeCam = camera;
        switcher->HintText = hud["Hint"];
        // Every reference is assigned before the rig is activated, so the switch finds them when
        // it starts; the one frame then lets it settle before a test calls it.
        rig->setActive(true);
        runFrames(1);
    }

    GameManagerBike* switcher = nullptr;
    sw::GameObject *robot, *body, *robotCam, *camDetail, *model, *bike, *viewRig, *fire;
    kits::BikeCamera* camera = nullptr;
    std::map<std::string, sw::GameObject*> hud;
};

TEST_F(RobotBikeSwitchTest, TheBikeComesUpWhereTheModelStoodAndTheRobotWhereTheBikeWas) {
    markStart();
    switcher->RobotToBikeFun();
    EXPECT_FALSE(on(body));
    EXPECT_TRUE(on(model));
    EXPECT_TRUE(model->getComponent<sw::Animation>()->isPlaying("RobotToBike"));
    // At speed 1.5 the 2.0 s clip would be over after about 1.33 s, yet the bike is expected at
    // 2.0 s, so the takeover doesn't follow the sped-up clip.
    EXPECT_FLOAT_EQ(model->getComponent<sw::Animation>()->speed("RobotToBike"), 1.5f);
    // The bike is placed immediately, while it is still hidden, and takes the model's rotation as
    // well as its position.
    EXPECT_TRUE(near(bike->transform().position(), {10, 0, 20}));
    EXPECT_TRUE(near(bike->transform().eulerAngles(), {0, 90, 0}));
    EXPECT_FALSE(on(camDetail));
    // The way back is offered one second after the bike takes over. The run ends at 3.2 s, just
    // past the last moment.
    expectMoments({{"the bike takes over", 2.0, [&] { return on(bike) && !on(model) && !on(robotCam); }},
                   {"the bike controls", 2.0, [&] { return on(hud["BikeCanvas"]); }},
                   {"the way back is offered", 3.0, [&] { return on(hud["RobotButton"]); }}},
                  3.2);
    EXPECT_FALSE(on(hud["BikeButton"])) << "neither direction is offered during a change";
    EXPECT_EQ(camera->target.get(), &bike->transform());

    // The bike is moved away from where it appeared, so the robot can land at this spot only by
    // reading the bike's current position.
    bike->transform().setPosition({-4, 0, 8});
    markStart();
    switcher->BikeToRobotFun();
    EXPECT_FALSE(on(bike));
    EXPECT_FALSE(on(viewRig));
    EXPECT_TRUE(on(robotCam));
    EXPECT_FALSE(on(fire));
    EXPECT_FALSE(on(hud["Hint"]));
    EXPECT_FALSE(on(hud["RobotButton"]));
    EXPECT_TRUE(near(robot->transform().position(), {-4, 0, 8}));
    // The return lasts the default clip's 2.5 s, then a second before the bike button.
    expectMoments({{"the robot is back", 2.5, [&] { return on(body) && on(camDetail) && !on(model); }},
                   {"the bike button", 3.5, [&] { return on(hud["BikeButton"]); }}},
                  3.7);
}

TEST_F(RobotBikeSwitchTest, ButtonsAndStuntsFollowTheirOperations) {
    // Both calls work on the GpButtons list, which holds just the fire button in this rig.
    switcher->ButtonDeactive();
    EXPECT_FALSE(on(fire));
    switcher->ButtonActive();
    EXPECT_TRUE(on(fire));
    switcher->StuntsHide(); // no stunt panel in this level: nothing to hide, nothing breaks
}

// Rig for the jet switch. The jet, its camera and both conversion scenes start hidden, and the jet
// is turned 45 degrees while the robot isn't, so a rotation copied from the robot would show up.
class JetSwitchTest : public ScenePieceTest {
protected:
    JetSwitchTest() {
        sw::GameObject* rig = held("Switch");
        switcher = rig->addComponent<PlayerPositionSwitching>();
        robot = object("Robot");
        robot->transform().setPosition({5, 0, 5});
        robotcam = object("RobotCam");
        jet = object("Jet", nullptr, false);
        jet->transform().setEulerAngles({0, 45, 0});
        jetcam = object("JetCam", nullptr, false);
        robotToJet = object("RobotToJet", nullptr, false);
        jetToRobot = object("JetToRobot", nullptr, false);
        switcher->robot = robot;
        switcher->jet = jet;
        switcher->jetcam = jetcam;
        switcher->robotcam = robotcam;
        switcher->robotToJet = robotToJet;
        switcher->jetToRobot = jetToRobot;
        rig->setActive(true);
    }
    PlayerPositionSwitching* switcher = nullptr;
    sw::GameObject *robot, *robotcam, *jet, *jetcam, *robotToJet, *jetToRobot;
};

TEST_F(JetSwitchTest, EachWayTakesFourSecondsAndKeepsTheRotation) {
    markStart();
    switcher->ConvertyToJet();
    // The jet is already in the robot's place when the change begins, although it stays hidden for
    // four seconds.
    EXPECT_TRUE(near(jet->transform().position(), {5, 0, 5}));
    EXPECT_TRUE(near(jet->transform().eulerAngles(), {0, 45, 0}));
    EXPECT_FALSE(on(robot));
    EXPECT_FALSE(on(robotcam));
    EXPECT_TRUE(on(robotToJet));
    expectMoments({{"the jet", 4.0, [&] { return on(jet) && on(jetcam); }}}, 4.2);

    jet->transform().setPosition({30, 12, -7});
    markStart();
    switcher->ConvertyToRobot();
    EXPECT_TRUE(near(robot->transform().position(), {30, 12, -7}));
    EXPECT_FALSE(on(jet));
    EXPECT_TRUE(on(jetToRobot));
    EXPECT_TRUE(on(robotToJet)) << "the scenes stay as they are";
    expectMoments({{"the robot", 4.0, [&] { return on(robot) && on(robotcam); }}}, 4.2);
}

TEST_F(JetSwitchTest, AskingForTheRobotDuringTheChangeToTheJetEndsWithTheRobotOnly) {
    markStart();
    switcher->ConvertyToJet();
    // The second request comes halfway through the first change. The jet would be due at 4.0 s and
    // the robot at 6.0 s, so 8.5 s lies past both and a late jet step would be seen.
    runUntil(2.0);
    switcher->ConvertyToRobot();
    runUntil(8.5);
    EXPECT_TRUE(on(robot));
    EXPECT_FALSE(on(jet));
    EXPECT_FALSE(on(jetcam));
}

// The parameter is the level number; each value runs the whole zone test as its own case.
class LandingZoneTest : public ScenePieceTest, public ::testing::WithParamInterface<int> {};

TEST_P(LandingZoneTest, OffersTheLandingButtonOnlyInsideAZoneOfALandingLevel) {
    const int level = GetParam();
    GameConstants::currentLevel = level;
    // The expectation comes from the component's own level rule, so this test checks behaviour
    // that follows from the rule, not which levels it names.
    const bool zones = JetToRobotConversionTriger::hasLandingZones(level);

    sw::GameObject* jet = body("Player", {0, 0, 0});
    auto* flight = jet->addComponent<kits::FlightSystem>();
    // With no speed and a kinematic body, the jet moves only where stepTo puts it.
    flight->Speed = 0.0f;
    jet->getComponent<sw::Rigidbody>()->isKinematic = true;
    sw::GameObject* button = object("LandButton", nullptr, false);
    auto* zone = jet->addComponent<JetToRobotConversionTriger>();
    zone->flightControlHandler = flight;
    zone->groundcarbutton = button;

    sw::GameObject* pad = object("Pad");
    pad->setTag("conversion");
    // The two volumes lie 50 units either side of the origin, far beyond their size of 6, so the
    // jet at the origin touches neither.
    pad->transform().setPosition({50, 0, 0});
    triggerVolume(pad, {6, 6, 6});
    sw::GameObject* roof = object("Roof");
    roof->setTag("Envirenment");
    roof->transform().setPosition({-50, 0, 0});
    triggerVolume(roof, {6, 6, 6});

    stepTo(jet, {-50, 0, 0}); // another tag: nothing
    EXPECT_FALSE(on(button));
    stepTo(jet, {50, 0, 0});
    EXPECT_EQ(on(button), zones);
    flight->Speed = 150.0f; // a boost inside the zone
    runFrames(2);
    EXPECT_FLOAT_EQ(flight->Speed, zones ? 5.0f : 150.0f);
    flight->Speed = 150.0f;
    // The button is forced on before leaving. A landing level must hide it, while in another level
    // it must stay on, which shows that the component leaves it alone there.
    button->setActive(true);
    stepTo(jet, {0, 0, 0});
    EXPECT_FLOAT_EQ(flight->Speed, zones ? 5.0f : 150.0f) << "leaving the zone slows the boosted jet too";
    EXPECT_EQ(on(button), !zones);
}

// To cover another level, add its number here; the expected result adapts through hasLandingZones.
INSTANTIATE_TEST_SUITE_P(Levels, LandingZoneTest, ::testing::Values(1, 3, 5, 11));

} // namespace
} // namespace steelwing::testing
