// The island of "GamePlayFlyingCF" (scripts/make_island.py) against the levels that play on it:
// nothing solid stands where a level starts a vehicle or where a route node waits for it, what is
// solid is drawn, roads carry a vehicle, and a cliff stops one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "tests/flying/flying_gameplay_fixture.h"

namespace steelwing::testing {
namespace {

struct Box {
    sw::Vec3 centre, half;
    bool overlaps(const Box& o) const {
        return std::abs(centre.x - o.centre.x) < half.x + o.half.x && std::abs(centre.y - o.centre.y) < half.y + o.half.y &&
               std::abs(centre.z - o.centre.z) < half.z + o.half.z;
    }
};

class FlyingWorldTest : public FlyingGameplayTest {
protected:
    static std::vector<sw::BoxCollider*> colliders(const std::string& root) {
        std::vector<sw::BoxCollider*> all;
        object(root).getComponentsInChildren<sw::BoxCollider>(all, true);
        return all;
    }
    static std::vector<sw::BoxCollider*> islandSolids() {
        std::vector<sw::BoxCollider*> solids;
        for (sw::BoxCollider* c : colliders("Island"))
            if (!c->isTrigger) solids.push_back(c);
        return solids;
    }
    template <class Visit>
    static void forEachBelow(sw::GameObject& root, const Visit& visit) {
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            if (sw::GameObject* child = root.child(i)) {
                visit(*child);
                forEachBelow(*child, visit);
            }
        }
    }
    static Box boxOf(const sw::Collider& c) { return {c.worldCenter(), c.worldHalfExtents()}; }
    // What a solid of the island overlaps of `box`, or "" when nothing does.
    static std::string solidIn(const Box& box) {
        for (sw::BoxCollider* s : islandSolids())
            if (boxOf(*s).overlaps(box)) return s->gameObject().path();
        return "";
    }
};

// A vehicle put on any level's spawn, and the volume of every route node (waypoints, doors,
// stations, the finish, the cliff road's switch), stand clear of every building, cliff, tree and
// rock: the level can start and each node can be reached.
TEST_F(FlyingWorldTest, NoLevelsStartOrRouteNodeIsInsideASolidOfTheIsland) {
    start(0);
    ASSERT_GT(islandSolids().size(), 100u) << "the island has its buildings, cliffs and trees";
    int checked = 0;
    forEachBelow(object("Chapters"), [&](sw::GameObject& o) {
        if (o.name() != "Spawn") return;
        // A car is the largest vehicle: 1.8 x 1.2 x 4, with a metre round it to turn in.
        const Box car{o.transform().position() + sw::Vec3{0, 0.1f, 0}, {1.9f, 0.6f, 3.0f}};
        EXPECT_EQ(solidIn(car), "") << o.path() << " starts a vehicle inside a solid";
        ++checked;
    });
    EXPECT_EQ(checked, 10) << "nine levels and the endless chapter";
    for (sw::BoxCollider* node : colliders("Chapters")) {
        if (!node->isTrigger) continue;
        EXPECT_EQ(solidIn(boxOf(*node)), "") << node->gameObject().path() << " waits inside a solid";
    }
}

// What stops a vehicle is what the player sees: every solid of the island draws itself (a
// renderer on the collider's own object).
TEST_F(FlyingWorldTest, EverySolidOfTheIslandIsDrawn) {
    start(0);
    for (sw::BoxCollider* s : islandSolids())
        EXPECT_NE(s->gameObject().getComponent<sw::MeshRenderer>(), nullptr) << s->gameObject().path() << " is solid but unseen";
}

// Dropped from 3 m over a road, a bike or a car comes down and rests on it where it fell: the
// roads are drivable ground all over the island, straight, diagonal, in the gorge and on the ring.
TEST_F(FlyingWorldTest, AVehicleDroppedOnARoadComesToRestOnIt) {
    struct Case {
        const char* road;
        int vehicleNumber;
        sw::Vec3 at;
        float restingY; // the vehicle's centre standing on the ground
    };
    const Case cases[] = {
        {"the main street", 0, {0, 3, -100}, 0.5f},
        {"level 1's diagonal", 1, {55, 3, 60}, 0.5f},
        {"the cliff road in the gorge", 2, {100, 3, -50}, 0.5f},
        {"the endless ring", 3, {-40, 3, 40}, 0.6f},
        {"the south street", 6, {-100, 3, -150}, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        start(c.vehicleNumber);
        parkAt(c.at);
        runGameSeconds(3.0);
        const sw::Vec3 p = vehicle().transform().position();
        EXPECT_NEAR(p.y, c.restingY, 0.05f) << "on the road, not in it nor above it";
        EXPECT_NEAR(p.x, c.at.x, 0.2f);
        EXPECT_NEAR(p.z, c.at.z, 0.2f);
    }
}

// Full throttle at the gorge's first cliff: the bike stops at its face and goes no further.
TEST_F(FlyingWorldTest, ABikeDrivenAtACliffStopsAtItsFace) {
    start(0);
    const sw::BoxCollider& cliff = component<sw::BoxCollider>("Island/Cliffs/Cliff0");
    const Box wall = boxOf(cliff);
    const float face = wall.centre.z - wall.half.z;
    parkAt({wall.centre.x, 0.5f, face - 10.0f});
    runtime.input().setAxis("Vertical", 1.0f);
    runGameSeconds(5.0);
    runtime.input().setAxis("Vertical", 0.0f);
    const sw::Vec3 p = vehicle().transform().position();
    EXPECT_LT(p.z, face) << "not through the rock";
    EXPECT_GT(p.z, face - 2.5f) << "it drove up to the face";
    EXPECT_NEAR(p.y, 0.5f, 0.1f) << "and stayed on the ground";
}

} // namespace
} // namespace steelwing::testing
