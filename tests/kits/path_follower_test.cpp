/*
 * Sends a car along two waypoints at a steady speed and checks its place after set times. The
 * follower does nothing until startFollowing(); after that it can be paused, resumed, stopped or
 * made to loop, and the tests compare positions before and after each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kits/path_follower/path_follower.h"
#include "kit_test_support.h"

namespace kits::testing {
namespace {

class PathFollowerTest : public KitTest {
protected:
    void SetUp() override {
        // From the origin each leg is 10 long, so at speed 5 each takes 2 s.
        for (sw::Vec3 p : {sw::Vec3{0, 0, 10}, sw::Vec3{10, 0, 10}})
            points.push_back(&object("Point", p)->transform());
        car = object("Car");
        follower = car->addComponent<PathFollower>();
        follower->waypoints = points;
        follower->speed = 5.0f;
    }
    sw::Vec3 at() const { return car->transform().position(); }

    std::vector<sw::Handle<sw::Transform>> points;
    sw::GameObject* car = nullptr;
    PathFollower* follower = nullptr;
};

TEST_F(PathFollowerTest, FollowsItsPointsInOrderAtItsSpeedAndStopsAtTheLast) {
    runSeconds(1.0);
    EXPECT_EQ(at(), sw::Vec3{}); // not started
    follower->startFollowing();
    runSeconds(2.0);
    EXPECT_TRUE(sw::approxEqual(at(), {0, 0, 10}, 0.1f));
    // Half a second more than the second leg needs, so the car has come to rest exactly on the
    // last point.
    runSeconds(2.5);
    EXPECT_TRUE(sw::approxEqual(at(), {10, 0, 10}, 1e-5f));
    EXPECT_FALSE(follower->isFollowing);
    EXPECT_TRUE(sw::approxEqual(car->transform().forward(), {1, 0, 0}, 1e-4f));
}

TEST_F(PathFollowerTest, APausedFollowerStaysPutUntilResumed) {
    follower->startFollowing();
    runSeconds(1.0);
    follower->pause();
    const sw::Vec3 held = at();
    runSeconds(3.0);
    EXPECT_EQ(at(), held);
    follower->resume();
    runSeconds(0.5);
    // Half a second at speed 5 covers 2.5, still on the first leg.
    EXPECT_GT(at().z, held.z + 2.0f);
}

TEST_F(PathFollowerTest, ATimedPauseResumesByItselfUnlessTheFollowerIsStopped) {
    follower->startFollowing();
    runSeconds(0.5);
    follower->pauseFor(0.2f);
    const sw::Vec3 held = at();
    runSeconds(0.15);
    EXPECT_EQ(at(), held);
    // 0.35 s in all since the pause of 0.2 s began, which leaves about 0.15 s of driving.
    runSeconds(0.2);
    EXPECT_GT(at().z, held.z);

    follower->pauseFor(0.2f);
    // Stopping must also cancel the pending resume, or the car would set off again 0.2 s later.
    follower->stopFollowing();
    const sw::Vec3 stopped = at();
    runSeconds(1.0);
    EXPECT_EQ(at(), stopped);
    EXPECT_FALSE(follower->isFollowing);
}

TEST_F(PathFollowerTest, ALoopingFollowerGoesRoundAgain) {
    follower->loop = true;
    follower->startFollowing();
    runSeconds(4.0 + 1.0); // both legs, then half of the way back to the first point
    EXPECT_TRUE(follower->isFollowing);
    EXPECT_EQ(follower->nextWaypoint(), 0);
    EXPECT_TRUE(sw::approxEqual(at(), {5, 0, 10}, 0.2f));
}

} // namespace
} // namespace kits::testing
