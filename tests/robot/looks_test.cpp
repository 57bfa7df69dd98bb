// How the robot mode moves to the eye, headless: the robot's clip follows what its controller
// reports; the clips of the real scene pose the parts as a table says, the form changes' folds end
// within the game's own timings; the selection's robot shape reaches the split parts; a dead
// enemy's body tips over while the enemy itself, which the game reads, stays put.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene.h"
#include "gameplay_scene.h"
#include "kits/shooter/enemy_damage.h"
#include "robot/model_parts.h"
#include "robot/robot_pose.h"
#include "robot_hud/death_fall.h"

namespace steelwing::testing {
namespace {

using sw::testing::newObject;

// A robot with only its clips: the controller's reports are written on the animator by hand.
class RobotPoseTest : public ::testing::Test {
protected:
    // The clips stand in by name and length only; they carry no curves. RobotPose is the only
    // component here that starts one, because automatic play is switched off, so the current clip
    // is always its choice.
    RobotPoseTest() {
        sw::Log::setEcho(false);
        robot = newObject("Robot", nullptr, false);
        animator = robot->addComponent<sw::Animator>();
        clips = robot->addComponent<sw::Animation>();
        clips->playAutomatically = false;
        for (const char* name : {"RobotIdle", "RobotWalk", "RobotRun", "RobotFly", "RobotPickUp"})
            clips->clips.push_back(std::make_shared<sw::AnimationClip>(name, 1.0f, true));
        // The landing is the one clip of half a second, and the one created with false as its last
        // argument; the timing rows of the test below depend on that length.
        clips->clips.push_back(std::make_shared<sw::AnimationClip>("RobotLand", 0.5f, false));
        pose = robot->addComponent<RobotPose>();
        pose->animator = animator;
        pose->animation = clips;
        // Switched on last, when the clip list is filled and the pose has its animator and
        // animation, so nothing comes up half wired.
        robot->setActive(true);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }

    // Declared before the pointers and built before the constructor's body, since objects can only
    // be made inside a run. The pointers below own nothing.
    sw::Runtime runtime;
    sw::GameObject* robot = nullptr;
    sw::Animator* animator = nullptr;
    sw::Animation* clips = nullptr;
    RobotPose* pose = nullptr;
};

// The steps run in order on one robot, so each starts from the state the previous one left:
// RobotLand appears only because the step before it was flying. Reordering or removing a row
// changes what the next one tests.
TEST_F(RobotPoseTest, TheClipFollowsTheStateTheControllerReports) {
    struct Step {
        float speed;
        bool fly, pickUp;
        int frames;
        const char* clip;
    };
    // The landing rows add up: after touchdown the robot spends 2 + 12 = 14 frames in RobotLand,
    // which at 60 frames a second is 0.23 s of its 0.5 s, even though the speed already asks for a
    // run. Another 30 frames take it past the end, and only then may RobotRun show.
    const Step steps[] = {
        {0.0f, false, false, 2, "RobotIdle"},
        {0.1f, false, false, 2, "RobotIdle"}, // a nudge of the stick is no step
        {1.5f, false, false, 2, "RobotWalk"},
        {4.0f, false, false, 2, "RobotRun"},
        {8.0f, true, false, 2, "RobotFly"},
        {0.0f, false, false, 2, "RobotLand"}, // touching down
        {4.0f, false, false, 12, "RobotLand"}, // the landing plays out before the feet move on
        {4.0f, false, false, 30, "RobotRun"},
        {0.0f, false, true, 2, "RobotPickUp"},
        {0.0f, false, false, 2, "RobotIdle"},
    };
    for (const Step& s : steps) {
        animator->setFloat("Speed", s.speed);
        animator->setBool("Fly", s.fly);
        animator->setBool("PickUp", s.pickUp);
        frames(s.frames);
        EXPECT_EQ(clips->currentClip(), s.clip) << "speed " << s.speed << (s.fly ? ", flying" : "")
                                                << (s.pickUp ? ", picking up" : "");
        EXPECT_TRUE(clips->isPlaying());
    }
}

// The clips of the real scene, evaluated at given moments.
class SceneClipsTest : public GamePlaySceneTest {
protected:
    // A level has to be started first: the clips and parts are looked up in the active scene.
    void SetUp() override { startLevel(0); }
    // Returns a reference, so a missing clip throws and fails the test instead of giving null. The
    // local shared pointer ends with the call; the scene's assets keep the clip alive, so don't
    // hold the reference across a scene change.
    const sw::AnimationClip& clip(const std::string& name) {
        auto found = std::dynamic_pointer_cast<sw::AnimationClip>(
            runtime.scenes().activeScene().assets().find(sw::AnimationClip::assetKind, name));
        if (!found) throw std::runtime_error("no clip " + name);
        return *found;
    }
    // Gives the first curve that matches both path and property, or null. The pointer leads into
    // the clip's own list and lives no longer than the clip.
    static const sw::AnimationCurve* curveOf(const sw::AnimationClip& c, const std::string& path,
                                             sw::CurveProperty property) {
        for (const sw::AnimationCurve& curve : c.curves)
            if (curve.path == path && curve.property == property) return &curve;
        return nullptr;
    }
};

TEST_F(SceneClipsTest, TheClipsPoseThePartsAsTheTableSays) {
    using P = sw::CurveProperty;
    // One sample: the named curve of the clip, evaluated at `at` seconds, must give `value`. The
    // path is relative to the rig, with "." for the rig's root.
    struct Pose {
        const char* clip;
        const char* path;
        P property;
        float at;
        sw::Vec3 value;
    };
    // Rows for the same motion check its phase: in RobotWalk the left leg is at 25 at 0 s and
    // passes 0 at 0.25 s, while the right leg reaches 25 at 0.5 s, half a second behind. Rotations
    // are plain angles in degrees and are not wrapped, so the 1080 of AircraftSpinDown means three
    // full turns.
    const Pose table[] = {
        {"RobotIdle", "Torso", P::position, 1.0f, {0, 0.025f, 0}},
        {"RobotWalk", "LegL", P::rotation, 0.0f, {25, 0, 0}},
        {"RobotWalk", "LegL", P::rotation, 0.25f, {0, 0, 0}},
        {"RobotWalk", "LegR", P::rotation, 0.5f, {25, 0, 0}},
        {"RobotWalk", "Torso/ArmL", P::rotation, 0.5f, {20, 0, 0}},
        {"RobotRun", "Torso", P::rotation, 0.3f, {14, 0, 0}},
        {"RobotRun", "LegL", P::rotation, 0.3f, {-45, 0, 0}},
        {"RobotFly", "LegL", P::rotation, 0.0f, {35, 0, -6}},
        {"RobotFly", "Torso/ArmR", P::rotation, 0.6f, {15, 0, 18}},
        {"RobotLand", ".", P::position, 0.12f, {0, -0.28f, 0}},
        {"RobotLand", ".", P::position, 0.5f, {0, 0, 0}},
        {"RobotPickUp", "Torso/ArmL", P::rotation, 0.4f, {-80, 0, 0}},
        {"PickUp", "Carry", P::position, 0.4f, {0, -0.6f, 1.1f}},
        {"PickUp", "Carry", P::position, 1.2f, {0, 1.2f, 0.7f}},
        {"converttobike", "Torso", P::scale, 0.0f, {1, 1, 1}},
        {"converttobike", "Frame", P::scale, 1.25f, {1, 1, 1}},
        {"converttobike", "Torso", P::scale, 1.5f, {0.02f, 0.02f, 0.02f}},
        {"converttorobot", "Torso", P::scale, 1.5f, {1, 1, 1}},
        {"converttorobot", "Frame", P::scale, 0.25f, {1, 1, 1}},
        {"StartFly", ".", P::position, 0.0f, {0, -3, 0}},
        {"StartFly", "Wings", P::scale, 1.5f, {1, 1, 1}},
        {"StartFly", "FrontWheel", P::position, 0.9f, {-0.8f, -0.1f, -0.5f}},
        {"CloseFly", "Frame", P::scale, 1.5f, {1, 1, 1}},
        {"CloseFly", ".", P::position, 1.5f, {0, -3, 0}},
        {"EnemyFall", ".", P::rotation, 0.5f, {-90, 0, 0}},
        {"EnemyRobotFall", ".", P::rotation, 1.0f, {85, 0, 8}},
        {"AircraftSpinDown", ".", P::rotation, 3.0f, {45, 0, 1080}},
        {"VaultOpen", "Hinge", P::rotation, 2.5f, {0, -110, 0}},
    };
    for (const Pose& p : table) {
        const sw::AnimationCurve* curve = curveOf(clip(p.clip), p.path, p.property);
        // A missing curve ends the test here, because the next line dereferences it; wrong values
        // are only noted, so one run lists them all.
        ASSERT_NE(curve, nullptr) << p.clip << " has a curve on " << p.path;
        const sw::Vec3 v = curve->evaluate(p.at);
        EXPECT_NEAR(v.x, p.value.x, 1e-3f) << p.clip << " " << p.path << " at " << p.at;
        EXPECT_NEAR(v.y, p.value.y, 1e-3f) << p.clip << " " << p.path << " at " << p.at;
        EXPECT_NEAR(v.z, p.value.z, 1e-3f) << p.clip << " " << p.path << " at " << p.at;
    }
    // The pick-up ends where the robot carries from: the scene's own place for Carry.
    const sw::Vec3 carry = object("Robot/Carry").transform().localPosition();
    // Used without a null check because the table above has already asserted that PickUp has a
    // position curve on Carry.
    EXPECT_NEAR(curveOf(clip("PickUp"), "Carry", P::position)->evaluate(1.2f).y, carry.y, 1e-4f);
}

TEST_F(SceneClipsTest, TheFoldsEndWithinTheGamesTimings) {
    const auto& controller = component<GamePlayManager>("GamePlayManager");
    // Robot to bike and back play at the game's clip speed; the rig shows for timeToTransform.
    for (const char* name : {"converttobike", "converttorobot"})
        EXPECT_LE(clip(name).length / GamePlayManager::transformClipSpeed, controller.timeToTransform) << name;
    // Compared without the division by transformClipSpeed used above: these two must fit into
    // timeToTransform at their own length.
    for (const char* name : {"StartFly", "CloseFly"}) EXPECT_LE(clip(name).length, controller.timeToTransform) << name;
    // Every curve of the rigs names a part the rig has.
    const std::pair<const char*, const char*> rigs[] = {{"converttobike", "FormChange/TransferRobo/Model"},
                                                        {"StartFly", "FormChange/ConvertedBike/Model"},
                                                        {"RobotToBike", "LevelHandler/Level17/BikeSwitch/Transformer"}};
    for (const auto& [name, rig] : rigs) {
        for (const sw::AnimationCurve& curve : clip(name).curves) {
            // The root's own curves name no child, so there is no path to look up.
            if (curve.path == ".") continue;
            // The curve's path is appended to the rig's, as in "FormChange/ConvertedBike/Model" +
            // "/Wings" for StartFly. A part renamed in the scene but not in the clip is reported
            // here by clip and path.
            EXPECT_NE(sw::GameObject::find(std::string(rig) + "/" + curve.path), nullptr) << name << ": " << curve.path;
        }
    }
}

TEST_F(SceneClipsTest, TheSelectedRobotsShapeReachesItsParts) {
    sw::GameObject& robot = object("Robot");
    robot.setActive(true);
    auto& body = component<sw::SkinnedMeshRenderer>("Robot/Body");
    // Only the skinned renderer on Body gets the new mesh; the parts' own renderers are left
    // alone, so a change in them must have been passed on from Body.
    body.mesh = std::dynamic_pointer_cast<sw::Mesh>(
        runtime.scenes().activeScene().assets().find(sw::Mesh::assetKind, "RobotHeavyModel"));
    ASSERT_TRUE(body.mesh);
    // The parts are read after one frame, which is all the time the new shape gets to reach them.
    runFrames(1);
    // The expected mesh name is the whole model's name followed by the part's: RobotHeavyModel +
    // ArmL, without the Torso in the path.
    EXPECT_EQ(component<sw::MeshRenderer>("Robot/Body/Torso/ArmL").mesh->name(), "RobotHeavyModelArmL");
    EXPECT_EQ(component<sw::MeshRenderer>("Robot/Body/LegR").mesh->name(), "RobotHeavyModelLegR");
    EXPECT_EQ(component<sw::MeshRenderer>("Robot/Body/Torso").mesh->name(), "RobotHeavyModelTorso");
}

TEST_F(SceneClipsTest, ADeadThugTipsOverWhileTheThugItselfStaysPut) {
    const std::string thug = "LevelHandler/Level0/Enemies/Thug1";
    while (!active(thug) && sinceStart() < 15.0) runFrame();
    // The wait gives up 15 s after the start, so this assert tells a thug that never came up from
    // one that failed to fall.
    ASSERT_TRUE(active(thug)) << "the level's thugs come up";
    // Taken right before the damage, so that walking done earlier doesn't count as movement.
    const sw::Vec3 at = object(thug).transform().position();
    EXPECT_FALSE(active(thug + "/Blast"));
    component<kits::EnemyDamage>(thug).takeDamage(1000.0f);
    // Half a second is enough for EnemyFall to reach its -90 degrees, as the table above has it,
    // and still short of the removal after one second.
    runUntil(sinceStart() + 0.5);
    ASSERT_NE(sw::GameObject::find(thug), nullptr) << "removed only after a second";
    EXPECT_TRUE(component<DeathFall>(thug).hasFallen());
    EXPECT_TRUE(active(thug + "/Blast")) << "its dust rises";
    EXPECT_EQ(component<sw::Animation>(thug + "/Body").currentClip(), "EnemyFall");
    // The y of the up vector is the cosine of the tilt: 1 when upright, 0.5 at 60 degrees, about 0
    // when lying down. Below 0.5 the body leans by more than 60 degrees.
    EXPECT_LT(object(thug + "/Body").transform().up().y, 0.5f) << "tipped over";
    // Position of the thug's root, not of Body: the fall may only move the child.
    const sw::Vec3 now = object(thug).transform().position();
    EXPECT_NEAR(now.x, at.x, 1e-4f);
    EXPECT_NEAR(now.y, at.y, 1e-4f);
    EXPECT_NEAR(now.z, at.z, 1e-4f);
}

} // namespace
} // namespace steelwing::testing
