// The robot mode's city in the real scene: nothing a level stands on is walled in by a building,
// bodies stop at its walls and stand on its roofs, the burning house's resident waits on its roof,
// and the shared models reach every scene by name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay_scene.h"

namespace steelwing::testing {
namespace {

struct Box {
    sw::Vec3 min, max;
};

bool overlaps(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
           b.min.z < a.max.z;
}

// The solid boxes of the city: what bodies cannot pass through.
std::vector<Box> citySolids() {
    std::vector<Box> out;
    sw::GameObject* city = sw::GameObject::find("City");
    if (!city) return out;
    std::vector<sw::BoxCollider*> colliders;
    city->getComponentsInChildren(colliders, true);
    for (const sw::BoxCollider* c : colliders) {
        if (c->isTrigger) continue;
        const sw::Vec3 centre = c->worldCenter(), half = c->worldHalfExtents();
        out.push_back({centre - half, centre + half});
    }
    return out;
}

// The robot's own box (1 x 2 x 1) standing at a spot, a hair smaller so touching a roof is no overlap.
Box robotAt(sw::Vec3 spot) {
    const sw::Vec3 half{0.49f, 0.99f, 0.49f};
    return {spot - half, spot + half};
}

class CityTest : public GamePlaySceneTest {
protected:
    void SetUp() override {
        startLevel(0);
        solids = citySolids();
        ASSERT_GT(solids.size(), 100u) << "the city has its buildings";
    }
    std::vector<Box> solids;
};

TEST_F(CityTest, NoLevelsSpotLiesInsideABuilding) {
    const char* spots[] = {"StartPoint", "PickPoint", "PickUpPoint", "PickUpPoint2", "DropPoint", "FinalSpot", "WalkPoint"};
    int checked = 0;
    for (int level = 0; level <= 18; ++level) {
        for (const char* spot : spots) {
            const std::string path = "LevelHandler/Level" + std::to_string(level) + "/" + spot;
            sw::GameObject* object = sw::GameObject::find(path);
            if (!object) continue;
            ++checked;
            const sw::Vec3 at = object->transform().position();
            for (const Box& solid : solids)
                EXPECT_FALSE(overlaps(robotAt(at), solid))
                    << path << " at (" << at.x << ", " << at.y << ", " << at.z << ") is inside a building";
        }
    }
    EXPECT_GE(checked, 19 + 12) << "every level's start and its rescue spots were looked at";
}

TEST_F(CityTest, TheBurningHousesResidentWaitsOnItsRoof) {
    sw::GameObject* pick = sw::GameObject::find("LevelHandler/Level6/PickPoint");
    ASSERT_NE(pick, nullptr);
    const sw::Vec3 at = pick->transform().position();
    bool roofUnder = false;
    for (const Box& solid : solids)
        if (at.x > solid.min.x && at.x < solid.max.x && at.z > solid.min.z && at.z < solid.max.z)
            roofUnder = roofUnder || std::fabs(solid.max.y - (at.y - 1.0f)) < 0.05f;
    EXPECT_TRUE(roofUnder) << "a roof's top lies at the feet of a robot put at the pick-up point";
}

// A body of the robot's size, free to fall, at a place of its own.
sw::Rigidbody* bodyAt(sw::Vec3 at, bool gravity) {
    sw::GameObject* o = sw::GameObject::create("Visitor", nullptr);
    o->transform().setPosition(at);
    o->addComponent<sw::BoxCollider>()->setSize({1, 2, 1});
    auto* body = o->addComponent<sw::Rigidbody>();
    body->useGravity = gravity;
    return body;
}

// The first building of the city: the solid box of its own collider.
Box firstBuilding() {
    sw::GameObject* buildings = sw::GameObject::find("City/Buildings");
    if (!buildings || buildings->childCount() == 0) return {};
    const auto* c = buildings->child(0)->getComponent<sw::BoxCollider>();
    return {c->worldCenter() - c->worldHalfExtents(), c->worldCenter() + c->worldHalfExtents()};
}

TEST_F(CityTest, ABodyCannotWalkThroughABuildingAndLandsOnItsRoof) {
    const Box building = firstBuilding();
    const float midZ = (building.min.z + building.max.z) / 2, midX = (building.min.x + building.max.x) / 2;
    sw::Rigidbody* walker = bodyAt({building.min.x - 3, 0, midZ}, false);
    sw::Rigidbody* flyer = bodyAt({midX, building.max.y + 6, midZ}, true);
    for (int frame = 0; frame < 120; ++frame) {
        walker->velocity = {8, 0, 0}; // walks on into the wall
        runFrame();
    }
    EXPECT_LE(walker->transform().position().x + 0.5f, building.min.x + 0.05f) << "stopped at the wall";
    EXPECT_NEAR(flyer->transform().position().y - 1.0f, building.max.y, 0.05f) << "stands on the roof";
}

// A scene of its own that names models from the shared models file, and one that does not exist.
class SharedModelsTest : public GamePlaySceneTest {
protected:
    bool load(const std::string& text) {
        const auto file = std::filesystem::temp_directory_path() / "steelwing_city_test_models.scene.json";
        std::ofstream(file) << text;
        const bool loaded = runtime.scenes().loadFile("Models", file);
        std::filesystem::remove(file);
        return loaded;
    }
};

TEST_F(SharedModelsTest, ASceneDrawsTheSharedModelsByNameAndAMissingOneIsReportedWithItsPlace) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Thug", "components": [{"type": "MeshRenderer", "mesh": "ThugModel"}]},
                                     {"name": "Pump", "components": [{"type": "MeshRenderer", "mesh": "PetrolPumpModel"}]}]})"));
    for (const char* name : {"Thug", "Pump"}) {
        auto* renderer = sw::GameObject::find(name)->getComponent<sw::MeshRenderer>();
        ASSERT_TRUE(renderer && renderer->mesh) << name;
        EXPECT_GT(renderer->mesh->parts.size(), 1u) << name << " is a model of several parts";
    }

    EXPECT_FALSE(load(R"({"objects": [{"name": "Lot", "children": [{"name": "Car",
                          "components": [{"type": "MeshRenderer", "mesh": "TruckModel"}]}]}]})"));
    ASSERT_FALSE(runtime.scenes().lastErrors().empty());
    EXPECT_NE(runtime.scenes().lastErrors().front().find("'Lot/Car' (MeshRenderer) mesh: no mesh named 'TruckModel'"),
              std::string::npos)
        << runtime.scenes().lastErrors().front();
}

} // namespace
} // namespace steelwing::testing
