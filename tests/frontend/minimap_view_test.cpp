// The minimap panel's picture: where world points land on it, and what it draws of the world.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/runtime.h"
#include "frontend/ui_render/minimap_view.h"
#include "kits/minimap/minimap.h"

namespace sw::frontend {
namespace {

class MinimapViewTest : public ::testing::Test {
protected:
    MinimapViewTest() {
        Log::setEcho(false);
        Log::clear();
        player->transform().setPosition({10, 0, 5});
        minimap->target = &player->transform();
        minimap->height = 50.0f; // the 200-pixel panel spans 100 m: 2 pixels a metre
    }
    Runtime runtime;
    GameObject* player = GameObject::create("Player");
    kits::Minimap* minimap = GameObject::create("Map")->addComponent<kits::Minimap>();
    const ScreenRect panel{100, 100, 200, 200}; // centre (200, 200), y down
};

TEST_F(MinimapViewTest, PlacesPointsAroundTheTargetTurnedWithItsHeading) {
    struct Case {
        float yaw;
        bool turns;
        Vec3 offset; // from the player
        Vec2 expected;
    };
    const Case cases[] = {
        {0, true, {0, 0, 10}, {200, 180}},    // ahead is up
        {0, true, {10, 0, 0}, {220, 200}},    // right is right
        {90, true, {10, 0, 0}, {200, 180}},   // facing +x, +x is ahead
        {90, true, {0, 0, 10}, {180, 200}},   // and +z on the left
        {90, false, {0, 0, 10}, {200, 180}},  // a map that does not turn keeps +z up
        {0, true, {0, 30, 0}, {200, 200}},    // height does not show
    };
    for (const Case& c : cases) {
        player->transform().setEulerAngles({0, c.yaw, 0});
        minimap->rotateWithTarget = c.turns;
        const Vec2 at = MinimapProjection(panel, *minimap).toPanel(player->transform().position() + c.offset);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << "yaw " << c.yaw << " offset " << c.offset.x << "," << c.offset.z;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << "yaw " << c.yaw << " offset " << c.offset.x << "," << c.offset.z;
    }
}

// A building half off the panel is cut at its edge, a street slab and a far enemy are left out,
// and a map with no target draws nothing.
TEST_F(MinimapViewTest, DrawsTallBlocksClippedToThePanelAndEnemiesOnIt) {
    auto solid = [](const char* name, Vec3 at, Vec3 size) {
        GameObject* o = GameObject::create(name);
        o->setTag("Envirenment");
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    };
    solid("Building", {10 + 45, 10, 5}, {20, 20, 20}); // from 35 to 65 m right: past the panel's 50
    solid("Street", {10, -0.5f, 5}, {200, 1, 200});
    GameObject::create("Near")->setTag("Enemy");
    GameObject::find("Near")->transform().setPosition({10, 0, 25});
    GameObject::create("Far")->setTag("Enemy");
    GameObject::find("Far")->transform().setPosition({10, 0, 500});

    UiBatch batch;
    addMinimapView(batch, panel, *minimap, {});
    int grey = 0, red = 0;
    for (const UiVertex& v : batch.vertices()) {
        EXPECT_GE(v.x, panel.x - 0.01f);
        EXPECT_LE(v.x, panel.right() + 0.01f) << "clipped to the panel";
        EXPECT_GE(v.y, panel.y - 0.01f);
        EXPECT_LE(v.y, panel.bottom() + 0.01f);
        (v.r > 0.9f ? red : grey) += 1;
        if (v.r > 0.9f) EXPECT_NEAR(v.y, 160, 5) << "the near enemy, 20 m ahead";
        else EXPECT_GE(v.x, 200 + 35 * 2 - 0.01f) << "only the building, from 35 m right";
    }
    EXPECT_GT(grey, 0) << "the building's visible part";
    EXPECT_EQ(red, 6) << "one dot: the far enemy is off the panel";

    minimap->target = nullptr;
    batch.clear();
    addMinimapView(batch, panel, *minimap, {});
    EXPECT_TRUE(batch.vertices().empty());
}

} // namespace
} // namespace sw::frontend
