// The story's cut scenes: each member's swaps and its end at their times from the moment it starts,
// a zero delay, a swap that does not wait for the delay, a rig that stays up, missing objects, and
// every member placed from a scene file with its fields.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "robot_hud/cut_scene1.h"
#include "robot_hud/cut_scene2.h"
#include "robot_hud/cut_scene3.h"
#include "robot_hud/cut_scene5_script.h"
#include "robot_hud/cut_scene_handler.h"
#include "robot_hud/cutscene6_script.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// Every test here follows one order: rig() builds the inactive object, the fields are set, play()
// starts the clock, and expectMoments() checks each change against seconds counted from that
// start. Setting a field after play() would be too late for a component that reads it on starting.
class CutSceneTest : public ScenePieceTest {
public:
    // The cut-scene rig, built inactive so its component gets its fields first.
    template <class T>
    T* rig() {
        // Each call replaces the pointer, so play() and the checks always act on the rig built
        // last. A test that loops over several rigs relies on this.
        rigObject = held("CutScene");
        return rigObject->addComponent<T>();
    }
    // Comes up and starts at the next frame, which is where the clock starts.
    void play() {
        // Needs an earlier rig(), since rigObject is null until then.
        rigObject->setActive(true);
        markStart();
    }
    // A prop shown (or not) before the cut scene.
    static sw::GameObject* prop(const char* name, bool active) { return object(name, nullptr, active); }

    // The returned condition copies the pointer and reads the flag each time it is called, so it
    // can be polled frame by frame. The object has to outlive the polling. It is the object's own
    // flag that is read, whatever its parents are.
    static std::function<bool()> up(sw::GameObject* o) { return [o] { return o->activeSelf(); }; }
    static std::function<bool()> down(sw::GameObject* o) { return [o] { return !o->activeSelf(); }; }

    sw::GameObject* rigObject = nullptr;
};

TEST_F(CutSceneTest, CarTransformsAndTakesOffThenTheCutSceneEnds) {
    auto* cut = rig<CutScene5Script>();
    sw::GameObject* dummy = prop("CarDummy", true);
    sw::GameObject* animated = prop("CarAnimated", false);
    sw::GameObject* flying = prop("CarFlying", false);
    cut->car_dummy = dummy;
    cut->car_animated = animated;
    cut->car_flying = flying;
    play();
    // The times add up from the start and are not gaps between steps: 3.0, then 1.5 more to 4.5,
    // then 3.0 more to 7.5. The animated car begins hidden, so a plain down(animated) would
    // already hold at time 0; pairing it with the flying car being up ties the condition to the
    // second swap.
    expectMoments({{"animated car up", 3.0, up(animated)},
                   {"dummy car down", 3.0, down(dummy)},
                   {"flying car up", 4.5, up(flying)},
                   {"animated car down again", 4.5, [&] { return flying->activeSelf() && !animated->activeSelf(); }},
                   {"cut scene over", 7.5, down(rigObject)}},
                  9.0);
    EXPECT_TRUE(flying->activeSelf()) << "the flying car stays for the level";
}

TEST_F(CutSceneTest, TimedMembersEndAfterTheirDelay) {
    // The builder takes the fixture as an argument because the table's lambdas capture nothing;
    // each one makes its rig and sets only the delay, if it sets anything.
    struct Case {
        const char* member;
        std::function<void(CutSceneTest&)> build;
        double endsAt;
    };
    // CutScene2 ends at 7.0 with a delay of 1 because its delay is counted from the swap at 6
    // seconds: 6 + 1. The object fields of CutScene2 and cutscene6Script are left empty, so their
    // timing is also shown to hold with nothing to swap.
    const Case cases[] = {
        {"CutScene1", [](CutSceneTest& t) { t.rig<CutScene1>()->delay = 2.5f; }, 2.5},
        {"CutScene3", [](CutSceneTest& t) { t.rig<CutScene3>()->delay = 4.0f; }, 4.0},
        {"cutscene6Script", [](CutSceneTest& t) { t.rig<cutscene6Script>(); }, 7.0},
        {"CutScene2", [](CutSceneTest& t) { t.rig<CutScene2>()->delay = 1.0f; }, 7.0},
    };
    // The build must come before play(), which activates the current rigObject and marks a new
    // start. That is why endsAt counts from each case's own start and not from the beginning of
    // the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        c.build(*this);
        play();
        expectMoments({{"cut scene over", c.endsAt, down(rigObject)}}, c.endsAt + 0.5);
    }
}

TEST_F(CutSceneTest, ZeroDelayEndsAfterAZeroLengthWait) {
    rig<CutScene1>()->delay = 0.0f;
    play();
    runFrames(1); // starts and begins its wait
    EXPECT_TRUE(rigObject->activeSelf());
    // A wait of zero seconds still lasts until the following frame, so the rig is up after one
    // frame and down after two.
    runFrames(1);
    EXPECT_FALSE(rigObject->activeSelf());
}

TEST_F(CutSceneTest, EnemySpawnerComesUpAtSixSecondsWhateverTheDelay) {
    // With 0 the swap and the end fall together at 6.0; with 2 the end is at 8.0, and with 30 at
    // 36.0. The swap stays at 6.0 in all three, which shows that the delay only moves the end.
    // Props from earlier passes share names with the new ones, but the fields are set by pointer,
    // so they cannot be mixed up.
    for (double delay : {0.0, 2.0, 30.0}) {
        SCOPED_TRACE(delay);
        auto* cut = rig<CutScene2>();
        sw::GameObject* spawner = prop("EnemySpawner", false);
        sw::GameObject* cam = prop("Cam", false);
        sw::GameObject* bike = prop("Bike", true);
        cut->enemyspawner = spawner;
        cut->cam = cam;
        cut->bike = bike;
        cut->delay = static_cast<float>(delay);
        play();
        expectMoments({{"spawner up", 6.0, up(spawner)}, {"camera up", 6.0, up(cam)}, {"bike down", 6.0, down(bike)},
                       {"cut scene over", 6.0 + delay, down(rigObject)}},
                      6.5 + delay);
    }
}

TEST_F(CutSceneTest, JetGivesWayToTheRobotAndTheRigStaysUp) {
    auto* cut = rig<CutSceneHandler>();
    sw::GameObject* jet = prop("Jet", true);
    sw::GameObject* robot = prop("RoboTransform", false);
    cut->jet = jet;
    cut->robotransform = robot;
    play();
    // The limit lies 15 seconds past the swap, so a rig that shut itself down late would still be
    // caught by the check below.
    expectMoments({{"robot up", 5.0, up(robot)}, {"jet down", 5.0, down(jet)}}, 20.0);
    EXPECT_TRUE(rigObject->activeSelf());
}

TEST_F(CutSceneTest, MissingOrDestroyedPropsLeaveTheRestOfTheSequence) {
    auto* cut = rig<CutScene5Script>();
    sw::GameObject* dummy = prop("CarDummy", true);
    sw::GameObject* animated = prop("CarAnimated", false);
    cut->car_dummy = dummy;
    cut->car_animated = animated; // no flying car
    play();
    // 3.5 falls between the swaps at 3.0 and 4.5: the animated car is up when it is destroyed, and
    // the second swap then meets one destroyed object and one that was never set.
    runUntil(3.5);
    sw::GameObject::destroy(animated);
    // The end is still counted from play(), not from the moment of the destruction, so 7.5 is the
    // same time as with all the props present.
    expectMoments({{"cut scene over", 7.5, down(rigObject)}}, 8.0);
    EXPECT_FALSE(dummy->activeSelf());
}

TEST_F(CutSceneTest, EveryMemberTakesItsFieldsFromASceneFile) {
    // One file per process, so runs side by side (two presets, say) do not share it.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("cut_scenes_" + std::to_string(::getpid()) + ".scene.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // loadFile reads the file. Object C is inactive in the file, so the references to it also show
    // that an inactive object can be reached by its path.
    std::ofstream(file) << R"({"objects": [
      {"name": "Props", "children": [{"name": "A"}, {"name": "B"}, {"name": "C", "active": false}]},
      {"name": "One", "components": [{"type": "CutScene1", "delay": 1.5}]},
      {"name": "Two", "components": [{"type": "CutScene2", "enemyspawner": "Props/A", "cam": "Props/B",
                                      "bike": "Props/C", "delay": 2}]},
      {"name": "Three", "components": [{"type": "CutScene3", "delay": 0.5}]},
      {"name": "Five", "components": [{"type": "CutScene5Script", "car_dummy": "Props/A", "car_animated": "Props/B",
                                       "car_flying": "Props/C"}]},
      {"name": "Jet", "components": [{"type": "CutSceneHandler", "jet": "Props/A", "robotransform": "Props/C"}]},
      {"name": "Six", "components": [{"type": "cutscene6Script", "car_dummy": "Props/A", "robo_animated": "Props/B"}]}
    ]})";
    ASSERT_TRUE(runtime.scenes().loadFile("CutScenes", file)) << ::testing::PrintToString(runtime.scenes().lastErrors());
    auto* two = sw::GameObject::find("Two")->getComponent<CutScene2>();
    EXPECT_EQ(two->delay, 2.0f);
    // The reference is asserted first because the next line dereferences it; an unresolved path
    // then fails the test instead of crashing it.
    ASSERT_TRUE(two->bike.get());
    EXPECT_EQ(two->bike->name(), "C");
    EXPECT_EQ(sw::GameObject::find("One")->getComponent<CutScene1>()->delay, 1.5f);
    auto* five = sw::GameObject::find("Five")->getComponent<CutScene5Script>();
    EXPECT_EQ(five->car_animated.get(), sw::GameObject::find("Props/B"));
    auto* six = sw::GameObject::find("Six")->getComponent<cutscene6Script>();
    EXPECT_EQ(six->robo_animated.get(), sw::GameObject::find("Props/B"));
    auto* jet = sw::GameObject::find("Jet")->getComponent<CutSceneHandler>();
    EXPECT_EQ(jet->jet.get(), sw::GameObject::find("Props/A"));
    ASSERT_TRUE(jet->robotransform.get());
    EXPECT_EQ(jet->robotransform->name(), "C");
}

} // namespace
} // namespace steelwing::testing
