// The pick-up point, the drop point and the final spot: what each does when the robot steps in,
// that each fires once per load, and that bodies with other tags leave them alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/skinned_mesh_renderer.h"
#include "robot/robot_hero_ctrl.h"
#include "robot_hud/drop_person.h"
#include "robot_hud/final_spot_handler.h"
#include "robot_hud/pick_up_handler.h"
#include "tests/robot_hud/scene_piece_fixture.h"

namespace steelwing::testing {
namespace {

// Where each trigger point is built and where the bodies step in.
constexpr sw::Vec3 spot{0, 0, 0};
// Far enough from the spot that a body moved here has left the trigger.
constexpr sw::Vec3 away{100, 0, 100};
// Read from the handler, so the waits below follow its value, and widened to double for sums with
// the clock.
constexpr double completeDelay = static_cast<double>(FinalSpotHandler::completeDelay);

// Builds a trigger point and keeps hold of its two markers. Both pointers belong to the point
// built last, so a second call of point() redirects them.
class ObjectiveTriggerTest : public ScenePieceTest {
protected:
    // A trigger point as the levels build it: its minimap marker first, its marker mesh at child 1.
    sw::GameObject* point(const std::string& name) {
        sw::GameObject* p = held(name);
        p->transform().setPosition(spot);
        triggerVolume(p);
        // Creation order decides the child index. No test hands the marker to a handler through a
        // field, so MapPoint must stay ahead of it.
        mapPoint = object("MapPoint", p);
        marker = object("Marker", p)->addComponent<sw::SkinnedMeshRenderer>();
        return p;
    }

    sw::GameObject* mapPoint = nullptr;
    sw::SkinnedMeshRenderer* marker = nullptr;
};

TEST_F(ObjectiveTriggerTest, PickUpPointShowsTheNextTargetHidesItsMarkersAndReportsOnce) {
    // Starts inactive, so that finding it up later is the pick-up point's work.
    sw::GameObject* finalSpot = held("FinalSpot");
    sw::GameObject* p = point("PickUpPoint");
    auto* pickUp = p->addComponent<PickUpHandler>();
    pickUp->finalSpot = finalSpot;
    pickUp->mapPoint = mapPoint;
    // Switched on after its fields are filled, so the handler has both references when it goes
    // live.
    p->setActive(true);
    int heardWithSpotUp = 0;
    Listener<PickUpHandler::PickUpPerson> listener{PickUpHandler::OnPickingPosition, [&] {
                                                       // Adds one for a report that finds the final spot
                                                       // already up. A total of 1 therefore proves the
                                                       // order as well as the report.
                                                       heardWithSpotUp += finalSpot->activeSelf() ? 1 : 0;
                                                   }};
    RaiseCounter reports{PickUpHandler::OnPickingPosition};

    sw::GameObject* robot = body("Player");
    stepInAndOut(robot, spot);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(heardWithSpotUp, 1) << "the next target is up before the report";
    EXPECT_TRUE(pickUp->once);
    EXPECT_FALSE(mapPoint->activeSelf());
    EXPECT_FALSE(marker->enabled());

    // Put down by hand, so that a second run of the handler would betray itself by raising it
    // again.
    finalSpot->setActive(false);
    stepTo(robot, spot);
    EXPECT_EQ(reports.count, 1) << "a second entry does nothing";
    EXPECT_FALSE(finalSpot->activeSelf());
}

TEST_F(ObjectiveTriggerTest, DropPointHidesItsMarkersAndReportsOnce) {
    sw::GameObject* p = point("DropPoint");
    p->addComponent<DropPerson>()->mapPoint = mapPoint;
    p->setActive(true);
    RaiseCounter reports{DropPerson::OnDropingPosition};

    sw::GameObject* robot = body("Player");
    stepInAndOut(robot, spot);
    // The single count below covers both entries: the first must report and this one must not.
    stepTo(robot, spot);
    EXPECT_EQ(reports.count, 1);
    EXPECT_FALSE(mapPoint->activeSelf());
    EXPECT_FALSE(marker->enabled());
}

TEST_F(ObjectiveTriggerTest, FinalSpotTakesControlAtOnceAndCompletesTheLevelTwoSecondsLaterOnce) {
    sw::GameObject* p = point("FinalSpot");
    p->addComponent<FinalSpotHandler>();
    p->setActive(true);
    RaiseCounter completions{FinalSpotHandler::LevelCompleteHandler};
    // Starts false, so it also stays false if no report comes at all.
    bool markerUpWhenHeard = false;
    Listener<FinalSpotHandler::LevelComplete> listener{FinalSpotHandler::LevelCompleteHandler,
                                                       [&] { markerUpWhenHeard = marker->enabled(); }};

    sw::GameObject* robot = body("Player");
    auto* controller = robot->addComponent<RobotHeroCtrl>();
    robot->transform().setPosition(spot);
    // Stops at the frame in which control is lost, so that markStart sets the zero of the delay as
    // close to the entry as a frame allows.
    runUntilTrue([&] { return !controller->enabled(); }, 1.0);
    ASSERT_FALSE(controller->enabled()) << "the player loses control on entry";
    markStart();

    // Out and in again while the level completes: still one report.
    stepTo(robot, away);
    stepTo(robot, spot);
    // Brackets the delay: still nothing two frames before it ends, and one report by a frame
    // after.
    runUntil(completeDelay - 2 * frame);
    EXPECT_EQ(completions.count, 0);
    EXPECT_TRUE(marker->enabled());
    runUntil(completeDelay + frame);
    EXPECT_EQ(completions.count, 1);
    EXPECT_TRUE(markerUpWhenHeard) << "the marker goes after the report";
    EXPECT_FALSE(marker->enabled());
    stepTo(robot, away);
    stepTo(robot, spot);
    // Had the early return to the spot started a second countdown, it would have ended soon after
    // the first and shown in this wait.
    runUntil(2 * completeDelay + frame);
    EXPECT_EQ(completions.count, 1);
}

// Enemies, vehicles, rockets and untagged bodies pass through every trigger unnoticed.
TEST_F(ObjectiveTriggerTest, BodiesWithOtherTagsAreIgnoredByAllThree) {
    struct Case {
        const char* name;
        // Adds the handler under test to the point. The common return type lets one table hold all
        // three.
        std::function<sw::Component*(sw::GameObject*)> add;
        sw::Event<void()>* report;
    };
    const Case cases[] = {
        {"PickUpPoint", [](sw::GameObject* o) { return o->addComponent<PickUpHandler>(); },
         &PickUpHandler::OnPickingPosition},
        {"DropPoint", [](sw::GameObject* o) { return o->addComponent<DropPerson>(); }, &DropPerson::OnDropingPosition},
        {"FinalSpot", [](sw::GameObject* o) { return o->addComponent<FinalSpotHandler>(); },
         &FinalSpotHandler::LevelCompleteHandler},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sw::GameObject* p = point(c.name);
        c.add(p);
        p->setActive(true);
        RaiseCounter reports{*c.report};
        for (const char* tag : {"Enemy", "Vehicle", "Rocket", "conversion", ""}) {
            sw::GameObject* other = body(tag);
            stepInAndOut(other, spot);
            // Removed before the next one is made, so the bodies enter one at a time.
            sw::GameObject::destroy(other);
        }
        // The final spot reports after a delay, so a check made at once would pass even with a
        // countdown running. Waiting the full delay from here outlasts one started by any of the
        // bodies.
        markStart();
        runUntil(completeDelay + frame);
        EXPECT_EQ(reports.count, 0);
        EXPECT_TRUE(marker->enabled());
        EXPECT_TRUE(mapPoint->activeSelf());
        // The next pass builds its point on the same spot, so this one is destroyed and a frame
        // run first.
        sw::GameObject::destroy(p);
        runFrames(1);
    }
}

} // namespace
} // namespace steelwing::testing
