// The 3D world drawn offscreen at 1280x720 with software GL: the real "GamePlay" scene and its
// levels' openings, instancing and the default look of renderers with no mesh.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/static_scenery.h"
#include "engine/runtime.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/gl/pixels.h"
#include "frontend/render/draw_list.h"
#include "frontend/render/scene_renderer.h"
#include "state/game_constants.h"

namespace sw::frontend {
namespace {

constexpr int width = 1280, height = 720;

RuntimeOptions screenOptions() {
    RuntimeOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        std::string error;
        ASSERT_TRUE(gl.open(width, height, error)) << error;
        ASSERT_TRUE(renderer.init(error)) << error;
    }
    std::vector<std::uint8_t> render() {
        gl.bind();
        renderer.draw(runtime, width, height);
        return gl.readPixels();
    }
    // Kept next to the test binary for a person to look at.
    static void keep(const std::vector<std::uint8_t>& pixels, const std::string& name) {
        std::string error;
        EXPECT_TRUE(writePng(name, pixels, width, height, error)) << error;
    }
    // The pixel where `world` projects, by the camera's own projection (bottom-left origin).
    static std::uint32_t pixelAt(const std::vector<std::uint8_t>& pixels, Vec3 world) {
        const Vec3 screen = Camera::main()->worldToScreenPoint(world);
        return rgbAt(pixels, width, static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    }
    static int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xffu); }

    Runtime runtime{screenOptions()};
    OffscreenGl gl;
    SceneRenderer renderer;
};

TEST_F(SceneRendererTest, GamePlayShowsTheRobotWhereItsCameraLooksAndTheSkyAbove) {
    steelwing::GameConstants::resetForTests();
    ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    steelwing::GameConstants::PlayLevel = true;
    steelwing::GameConstants::currentLevel = 0; // the first level: the robot on foot
    ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
    for (int i = 0; i < 120; ++i) runtime.runFrame();
    ASSERT_TRUE(Camera::main());
    EXPECT_EQ(Camera::main()->gameObject().path(), "MainCamera/MarkerCamera");
    GameObject* robot = GameObject::find("Robot");
    ASSERT_TRUE(robot && robot->activeInHierarchy());

    const auto pixels = render();
    keep(pixels, "gameplay_robot.png");
    // The robot's chest, where the camera's own projection puts it: the robot's red paint, lit.
    const std::uint32_t chest = pixelAt(pixels, robot->transform().position() + Vec3{0, 0.3f, 0});
    EXPECT_GT(channel(chest, 16), 150) << std::hex << chest;
    EXPECT_LT(channel(chest, 8), 90) << std::hex << chest;
    EXPECT_LT(channel(chest, 0), 80) << std::hex << chest;
    // The top of the picture is the sky's zenith colour, blue over the pale horizon.
    const std::uint32_t sky = rgbAt(pixels, width, width / 2, 0);
    EXPECT_GT(channel(sky, 0), channel(sky, 16) + 60) << std::hex << sky;
    EXPECT_GT(channel(sky, 0), 180) << std::hex << sky;
    // The same game state gives the same pixels.
    EXPECT_EQ(render(), pixels);
    steelwing::GameConstants::resetForTests();
}

// Each level played on foot, once its controls have come: the city stands round the robot and
// leaves it in view at the middle of its camera's picture, in its red paint.
class RobotLevelOpening : public SceneRendererTest, public ::testing::WithParamInterface<int> {};

TEST_P(RobotLevelOpening, ShowsTheRobotAtItsCamerasCentre) {
    steelwing::GameConstants::resetForTests();
    ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    steelwing::GameConstants::PlayLevel = true;
    steelwing::GameConstants::currentLevel = GetParam();
    ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf("GamePlay")));
    for (int i = 0; i < 13 * 60; ++i) runtime.runFrame();
    ASSERT_TRUE(Camera::main());
    GameObject* robot = GameObject::find("Robot");
    ASSERT_TRUE(robot && robot->activeInHierarchy());

    const auto pixels = render();
    keep(pixels, "robot_level" + std::to_string(GetParam()) + ".png");
    const Vec3 chest = robot->transform().position() + Vec3{0, 0.3f, 0};
    const Vec3 screen = Camera::main()->worldToScreenPoint(chest);
    EXPECT_NEAR(screen.x, width / 2.0f, width / 6.0f) << "the robot stands in the middle third";
    EXPECT_NEAR(screen.y, height / 2.0f, height / 3.0f);
    // Its red paint, lit or in a building's shadow: far redder than any brick or facade.
    const std::uint32_t paint = pixelAt(pixels, chest);
    EXPECT_GT(channel(paint, 16), 40) << std::hex << paint;
    EXPECT_GT(channel(paint, 16), 5 * channel(paint, 8) / 2) << std::hex << paint << ": nothing stands in front of it";
    EXPECT_GT(channel(paint, 16), 5 * channel(paint, 0) / 2) << std::hex << paint;
    steelwing::GameConstants::resetForTests();
}

INSTANTIATE_TEST_SUITE_P(OnFoot, RobotLevelOpening, ::testing::Values(0, 3, 5, 8, 12, 13, 15, 16, 17, 18));

TEST_F(SceneRendererTest, AThousandBoxesSharingAMaterialTakeAHandfulOfDrawCalls) {
    auto paint = std::make_shared<Material>("Paint");
    paint->color = {0.2f, 0.7f, 0.3f, 1};
    for (int i = 0; i < 1000; ++i) {
        GameObject* box = GameObject::create("Box" + std::to_string(i));
        box->transform().setPosition({static_cast<float>(i % 40) * 2.0f - 40.0f, 0, static_cast<float>(i / 40) * 2.0f + 5.0f});
        box->addComponent<MeshRenderer>()->material = paint;
    }
    GameObject* eye = GameObject::create("Eye");
    eye->setTag(Camera::mainCameraTag);
    eye->transform().setPosition({0, 20, -20});
    eye->transform().lookAt({0, 0, 25});
    eye->addComponent<Camera>();

    GameObject* smoke = GameObject::create("Smoke");
    smoke->transform().setPosition({30, 2, 20});
    smoke->setActive(false);
    auto* particles = smoke->addComponent<ParticleSystem>();
    particles->burst = 12;
    particles->rate = 0;
    smoke->setActive(true); // plays as it comes up

    const auto pixels = render();
    keep(pixels, "instanced_boxes.png");
    const RenderStats& stats = renderer.lastFrame();
    EXPECT_EQ(stats.instances, 1000u);
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.particles, 12u);
    EXPECT_LE(stats.drawCalls, 4) << "the shadow pass, the lit pass, the sky and the particles";
    particles->stop();
    render();
    EXPECT_EQ(renderer.lastFrame().particles, 12u) << "a stopped system's particles live out their lifetime";
    particles->clear();
    render();
    EXPECT_EQ(renderer.lastFrame().particles, 0u) << "a cleared one draws nothing";
    const std::uint32_t centre = rgbAt(pixels, width, width / 2, height / 2);
    EXPECT_GT(channel(centre, 8), channel(centre, 16)) << std::hex << centre << ": a green box";
}

TEST_F(SceneRendererTest, ARendererWithNoMeshIsABoxOfItsColliderInItsMaterialOrGrey) {
    GameObject* wall = GameObject::create("Wall");
    wall->transform().setPosition({-3, 0, 10});
    wall->addComponent<BoxCollider>()->setSize({2, 6, 1});
    auto red = std::make_shared<Material>("Red");
    red->color = {1, 0, 0, 1};
    wall->addComponent<MeshRenderer>()->material = red;
    GameObject* plain = GameObject::create("Plain");
    plain->transform().setPosition({3, 0, 10});
    plain->addComponent<MeshRenderer>();
    GameObject* eye = GameObject::create("Eye");
    eye->setTag(Camera::mainCameraTag);
    eye->addComponent<Camera>();

    const auto pixels = render();
    keep(pixels, "default_look.png");
    const std::uint32_t high = pixelAt(pixels, {-3, 2.5f, 9.5f}); // within the 6 m tall collider only
    EXPECT_GT(channel(high, 16), 100) << std::hex << high;
    EXPECT_LT(channel(high, 8), 40) << std::hex << high;
    const std::uint32_t grey = pixelAt(pixels, {3, 0, 9.5f});
    EXPECT_LT(std::abs(channel(grey, 16) - channel(grey, 0)), 24) << std::hex << grey << ": neutral grey";
    EXPECT_GT(channel(grey, 8), 40) << std::hex << grey;
    const std::uint32_t aboveGrey = pixelAt(pixels, {3, 2.5f, 9.5f}); // a unit box ends at 0.5 m: sky
    EXPECT_GT(channel(aboveGrey, 0), channel(aboveGrey, 16) + 20) << std::hex << aboveGrey;
}

// Batches draw in the order their materials were made, wherever the materials sit in memory: a
// material made later in the place one made earlier freed (so lower in memory) still draws after.
TEST_F(SceneRendererTest, BatchesDrawInTheOrderTheirMaterialsWereMade) {
    auto freed = std::make_shared<Material>("Freed");
    auto first = std::make_shared<Material>("First");
    freed.reset();
    auto second = std::make_shared<Material>("Second");
    auto third = std::make_shared<Material>(*first); // a copy counts as made when copied
    for (const auto& material : {third, second, first}) {
        GameObject* box = GameObject::create(material->name());
        box->addComponent<MeshRenderer>()->material = material;
    }
    DrawList list;
    list.gather(runtime, 100.0f);
    std::vector<const Material*> order;
    for (const Batch* batch : list.batches()) order.push_back(batch->material.get());
    EXPECT_EQ(order, (std::vector<const Material*>{first.get(), second.get(), third.get()}));
    if (second.get() > first.get()) GTEST_LOG_(INFO) << "the second material did not land below the first";
}

// A form change switches one camera off a moment before the next comes on: meanwhile the picture
// holds the last camera's view; once that camera is gone, the default view.
TEST_F(SceneRendererTest, WithNoCameraOnThePictureHoldsTheLastCamerasView) {
    GameObject* box = GameObject::create("Box");
    box->transform().setPosition({0, 0, 6});
    box->addComponent<MeshRenderer>();
    GameObject* eye = GameObject::create("Eye");
    eye->setTag(Camera::mainCameraTag);
    eye->transform().setPosition({20, 0, 0}); // off to the side of the default view
    eye->transform().setEulerAngles({0, -73, 0});
    eye->addComponent<Camera>();

    const auto seen = render();
    eye->setActive(false);
    ASSERT_FALSE(Camera::main());
    EXPECT_EQ(render(), seen) << "the switched-off camera's view is held";
    GameObject::destroy(eye);
    runtime.runFrame();
    EXPECT_NE(render(), seen) << "a camera that is gone is not";
}

// Static scenery is drawn piece by piece exactly as objects with a MeshRenderer at the same
// placements: boxes (a slab turned and scaled) and a model, one batch per look.
TEST_F(SceneRendererTest, StaticSceneryDrawsTheSamePixelsAsTheObjectsItStandsFor) {
    auto paint = std::make_shared<Material>("Paint");
    paint->color = {0.8f, 0.6f, 0.2f, 1};
    auto model = std::make_shared<Mesh>("Hut");
    model->parts.push_back({Primitive::box, {2, 1, 2}, {0, 0.5f, 0}, Quat::identity(), Vec3::one(), nullptr});
    model->parts.push_back({Primitive::cone, {2, 1, 2}, {0, 1.5f, 0}, Quat::identity(), Vec3::one(), paint});
    const SceneryPlacement slab{{-2, 0, 12}, Quat::fromEuler({0, 30, 0}), {4, 0.5f, 1}};
    const SceneryPlacement hut{{2, -1, 10}, Quat::fromEuler({0, 90, 0}), Vec3::one()};
    GameObject* eye = GameObject::create("Eye");
    eye->setTag(Camera::mainCameraTag);
    eye->transform().setPosition({0, 3, 0});
    eye->transform().lookAt({0, 0, 11});
    eye->addComponent<Camera>();

    auto place = [](GameObject* o, const SceneryPlacement& p) {
        o->transform().setPosition(p.position);
        o->transform().setRotation(p.rotation);
        o->transform().setLocalScale(p.scale);
    };
    GameObject* slabObject = GameObject::create("Slab");
    place(slabObject, slab);
    slabObject->addComponent<MeshRenderer>()->material = paint;
    GameObject* hutObject = GameObject::create("Hut");
    place(hutObject, hut);
    hutObject->addComponent<MeshRenderer>()->mesh = model;
    const auto asObjects = render();
    const RenderStats objects = renderer.lastFrame();
    slabObject->setActive(false);
    hutObject->setActive(false);

    auto* scenery = GameObject::create("Scenery")->addComponent<StaticScenery>();
    scenery->groups = {{nullptr, paint, {slab}}, {model, nullptr, {hut}}};
    const auto asScenery = render();
    keep(asScenery, "static_scenery.png");
    EXPECT_EQ(renderer.lastFrame().instances, objects.instances);
    EXPECT_EQ(renderer.lastFrame().batches, objects.batches);
    EXPECT_TRUE(asScenery == asObjects) << "the same pixels";
    EXPECT_NE(pixelAt(asScenery, {-2, 0, 12}), rgbAt(asScenery, width, width / 2, 0)) << "the slab is drawn";

    scenery->setEnabled(false);
    render();
    EXPECT_EQ(renderer.lastFrame().instances, 0u) << "a disabled scenery draws nothing";
}

} // namespace
} // namespace sw::frontend
