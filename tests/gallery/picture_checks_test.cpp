// Checks on what the gallery's level shots show. The robot levels are played to the same moments
// as the shot groups in this folder (each level's script says when its objective is confirmed and
// when its opening is shot):
// - when the objective dialog closes, every marker ring that is up (walk, pick-up, drop-off,
//   final spot, landing zone) projects through the main camera into the screen, in front of it;
// - at the opening shot, the player's body (the robot, or the ground bike in the bike levels) is
//   near the middle of its camera's picture and drawn there, with nothing in front. The body's
//   renderers are given a flat test colour (pure magenta light of its own, which no lit surface of
//   the city comes near) for the picture, so the check does not hang on the robots' paints.
// The flying levels, as their opening shots: the vehicle in play at its camera's centre, drawn the
// same way, and put by its level's spawn inside no solid of the world.
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "frontend/gl/offscreen_gl.h"
#include "frontend/gl/pixels.h"
#include "frontend/render/scene_renderer.h"
#include "state/game_constants.h"
#include "state/game_constants_light_bike.h"

namespace sw::frontend {
namespace {

constexpr int width = 1280, height = 720;
constexpr double frameSeconds = 1.0 / 60.0;

RuntimeOptions screenOptions() {
    RuntimeOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.frameSeconds = frameSeconds;
    return options;
}

// The moments of a level's shot group: the objective confirmed, and the opening shot.
struct LevelMoments {
    double objectiveConfirmed = -1;
    double openingShot = -1;
};

std::string groupName(int level) {
    std::string number = std::to_string(level + 1);
    if (number.size() < 2) number = "0" + number;
    return "robot_level" + number;
}

LevelMoments momentsOf(int level) {
    LevelMoments m;
    std::ifstream script(std::string(STEELWING_GALLERY_DIR) + "/" + groupName(level) + ".script");
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line);
        std::string at, action, what;
        double time = 0;
        if (!(words >> at >> time >> action >> what) || at != "at") continue;
        if (action == "click" && what == "HUD/ObjectiveDialog/OkButton") m.objectiveConfirmed = time;
        if (action == "screenshot" && what == groupName(level) + "_opening.png") m.openingShot = time;
    }
    return m;
}

bool isMarker(const Renderer& renderer) {
    static const char* const markers[] = {"WalkPointMarker", "PickUpMarker", "DropOffMarker", "FinalSpotMarker",
                                          "LandingZoneMarker"};
    if (!renderer.mesh) return false;
    for (const char* name : markers)
        if (renderer.mesh->name() == name) return true;
    return false;
}

// Where a marker's ring lies: its model's flat disc (the widest part less than 0.2 m high), placed
// by the marker's object.
Vec3 ringOf(const Renderer& marker) {
    Vec3 at{};
    float widest = 0;
    for (const MeshPart& part : marker.mesh->parts)
        if (part.size.y < 0.2f && part.size.x > widest) {
            widest = part.size.x;
            at = part.position;
        }
    return marker.gameObject().transform().transformPoint(at);
}

// Markers known to lie off the screen when their level's objective closes, and why; the check
// expects each of them still off it, so mending one says to strike it from here. Each needs more
// than a spot moved: the thugs of levels 8 and 12 stand in a column straight ahead of the start,
// so a start facing elsewhere, or moved, takes its thugs, the city's clear lines and the
// scenarios with it.
struct KnownOffScreen {
    int level;
    const char* marker;
    const char* why;
};
constexpr KnownOffScreen knownOffScreen[] = {
    {6, "LevelHandler/Level6/PickUpPoint/Marker", "the ring lies on the burning roof, 31 m over the street the bike starts on"},
    {6, "LevelHandler/Level6/LandingZone", "the roof's landing zone: as its pick-up point"},
    {7, "LevelHandler/Level7/LandingZoneFinalSpot", "the final spot lies behind the start, the pick-up point ahead"},
    {11, "LevelHandler/Level11/LandingZone", "the vault lies behind the start, the robbers and the final spot ahead"},
};

const KnownOffScreen* knownFault(int level, const std::string& marker) {
    for (const KnownOffScreen& k : knownOffScreen)
        if (k.level == level && marker == k.marker) return &k;
    return nullptr;
}

// Pure magenta whatever the light: black lit colour, magenta light of its own.
std::shared_ptr<Material> flatTestColour() {
    auto flat = std::make_shared<Material>("FlatTestColour");
    flat->color = {0, 0, 0, 1};
    flat->emission = {1, 0, 1, 1};
    return flat;
}

void paintFlat(GameObject& body) {
    const std::shared_ptr<Material> flat = flatTestColour();
    std::vector<Renderer*> renderers;
    body.getComponentsInChildren(renderers);
    for (Renderer* r : renderers) {
        if (r->mesh) {
            auto plain = std::make_shared<Mesh>(r->mesh->name());
            plain->parts = r->mesh->parts;
            for (MeshPart& part : plain->parts) part.material = nullptr;
            r->mesh = plain;
        }
        r->material = flat;
        r->materials.clear();
    }
}

bool isFlatTestColour(std::uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xffu), g = static_cast<int>((rgb >> 8) & 0xffu),
              b = static_cast<int>(rgb & 0xffu);
    return r > 200 && b > 200 && g < 60;
}

// A level (the parameter) of the real game on a fresh run state, started as the menus leave it.
class LevelShots : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        steelwing::GameConstants::resetForTests();
        ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    }
    void TearDown() override { steelwing::GameConstants::resetForTests(); }
    void start(const char* scene) { ASSERT_TRUE(runtime.scenes().loadNow(runtime.scenes().buildIndexOf(scene))); }

    Runtime runtime{screenOptions()};
};

class RobotLevelShots : public LevelShots {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LevelShots::SetUp());
        steelwing::GameConstants::PlayLevel = true;
        steelwing::GameConstants::currentLevel = GetParam();
        start("GamePlay");
    }

    // Frames up to the moment a script line at `time` applies: after every frame that starts before it.
    void runUntil(double time) {
        const auto due = static_cast<long>(std::ceil(time / frameSeconds - 1e-6));
        for (; frames_ < due; ++frames_) runtime.runFrame();
    }

private:
    long frames_ = 0;
};

// Draws the running game's world from its main camera with `body` in the flat test colour and
// checks that the body stands in the middle of the picture and is drawn there, with nothing in
// front. The picture is kept next to the test binary as `keepAs`.
void expectBodyAtTheCentre(Runtime& runtime, GameObject& body, Vec3 middle, const std::string& keepAs) {
    paintFlat(body);
    OffscreenGl gl;
    SceneRenderer renderer;
    std::string error;
    ASSERT_TRUE(gl.open(width, height, error)) << error;
    ASSERT_TRUE(renderer.init(error)) << error;
    ASSERT_TRUE(Camera::main());
    gl.bind();
    renderer.draw(runtime, width, height);
    const std::vector<std::uint8_t> pixels = gl.readPixels();
    EXPECT_TRUE(writePng(keepAs, pixels, width, height, error)) << error;

    const Vec3 centre = Camera::main()->worldToScreenPoint(middle);
    EXPECT_NEAR(centre.x, width / 2.0f, width / 6.0f) << body.path() << " stands in the middle third";
    EXPECT_NEAR(centre.y, height / 2.0f, height / 3.0f) << body.path();
    const int cx = static_cast<int>(centre.x), cy = height - 1 - static_cast<int>(centre.y);
    EXPECT_TRUE(isFlatTestColour(rgbAt(pixels, width, cx, cy)))
        << std::hex << rgbAt(pixels, width, cx, cy) << ": something stands in front of " << body.path();
    int shown = 0;
    for (int y = cy - 20; y <= cy + 20; ++y)
        for (int x = cx - 20; x <= cx + 20; ++x) shown += isFlatTestColour(rgbAt(pixels, width, x, y)) ? 1 : 0;
    EXPECT_GT(shown, 41 * 41 / 4) << "a quarter of the square round its middle shows " << body.path();
}

TEST_P(RobotLevelShots, MarkersAreOnScreenWhenTheObjectiveClosesAndTheBodyIsAtTheOpeningsCentre) {
    const LevelMoments moments = momentsOf(GetParam());
    ASSERT_GT(moments.objectiveConfirmed, 0) << groupName(GetParam()) << " confirms the objective";
    ASSERT_GT(moments.openingShot, moments.objectiveConfirmed) << groupName(GetParam()) << " shoots its opening";

    runUntil(moments.objectiveConfirmed);
    GameObject* ok = GameObject::find("HUD/ObjectiveDialog/OkButton");
    ASSERT_TRUE(ok && ok->activeInHierarchy()) << "the objective dialog is up";
    ASSERT_TRUE(ok->getComponent<Button>()->click());
    runtime.runFrame();
    ASSERT_TRUE(Camera::main());
    std::vector<Renderer*> renderers;
    GameObject::find("LevelHandler")->getComponentsInChildren(renderers);
    int markers = 0;
    for (const Renderer* r : renderers) {
        if (!isMarker(*r) || !r->isVisible()) continue;
        ++markers;
        const Vec3 ring = ringOf(*r);
        const Vec3 screen = Camera::main()->worldToScreenPoint(ring);
        const bool onScreen = screen.z > 0 && screen.x >= 0 && screen.x <= width && screen.y >= 0 && screen.y <= height;
        if (const KnownOffScreen* known = knownFault(GetParam(), r->gameObject().path())) {
            EXPECT_FALSE(onScreen) << known->marker << " is on the screen now: strike it from knownOffScreen";
            std::cout << "known fault: " << known->marker << " is off the screen: " << known->why << "\n";
            continue;
        }
        EXPECT_TRUE(onScreen)
            << r->gameObject().path() << " (" << r->mesh->name() << "): its ring at (" << ring.x << ", " << ring.y
            << ", " << ring.z << ") projects to (" << screen.x << ", " << screen.y
            << ", depth " << screen.z << ") through " << Camera::main()->gameObject().path();
    }
    RecordProperty("markers", markers);

    runUntil(moments.openingShot);
    GameObject* bike = GameObject::find("Bike");
    GameObject* body = bike && bike->activeInHierarchy() ? bike : GameObject::find("Robot");
    ASSERT_TRUE(body && body->activeInHierarchy()) << "the robot or its bike is in play";
    expectBodyAtTheCentre(runtime, *body, body->transform().position() + Vec3{0, 0.3f, 0},
                          groupName(GetParam()) + "_opening_check.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RobotLevelShots, ::testing::Range(0, 19),
                         [](const ::testing::TestParamInfo<int>& level) { return groupName(level.param); });

// --- The flying levels: chosen as the menus leave them (the levels, then the endless chapter),
// looked at half a second into the run, as the gallery's opening shots are.

constexpr int endlessChapter = 9;

struct Box {
    Vec3 min, max;
};

bool overlaps(const Box& a, const Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y && a.min.z < b.max.z &&
           b.min.z < a.max.z;
}

Box boxOf(const BoxCollider& c) { return {c.worldCenter() - c.worldHalfExtents(), c.worldCenter() + c.worldHalfExtents()}; }

class FlyingLevelShots : public LevelShots {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LevelShots::SetUp());
        const bool endless = GetParam() == endlessChapter;
        steelwing::GameConstantsLightBike::setChapterLevel(endless ? 1 : 0);
        if (!endless) steelwing::GameConstantsLightBike::setSnowLevelSelected(GetParam());
        start("GamePlayFlyingCF");
    }

    GameObject* vehicleInPlay() const {
        GameObject* vehicles = GameObject::find("Vehicles");
        if (!vehicles) return nullptr;
        for (std::size_t i = 0; i < vehicles->childCount(); ++i)
            if (vehicles->child(i)->activeInHierarchy()) return vehicles->child(i);
        return nullptr;
    }
};

TEST_P(FlyingLevelShots, TheVehicleStartsClearOfEverySolidAndAtItsCamerasCentre) {
    for (int i = 0; i < 30; ++i) runtime.runFrame();
    GameObject* vehicle = vehicleInPlay();
    ASSERT_TRUE(vehicle) << "a vehicle is in play";
    const auto* own = vehicle->getComponent<BoxCollider>();
    ASSERT_TRUE(own);

    // Where the level put it, its box a hair smaller (standing on the ground is no overlap).
    const std::string spawnPath = "Chapters/Levels/Level" + std::to_string(GetParam()) + "/Spawn";
    if (GameObject* spawn = GetParam() == endlessChapter ? nullptr : GameObject::find(spawnPath)) {
        const Vec3 half = own->worldHalfExtents() - Vec3{0.01f, 0.01f, 0.01f};
        const Vec3 at = spawn->transform().position() + (own->worldCenter() - vehicle->transform().position());
        const Box standing{at - half, at + half};
        std::vector<BoxCollider*> colliders;
        for (std::size_t r = 0; r < runtime.scenes().activeScene().rootCount(); ++r)
            runtime.scenes().activeScene().root(r)->getComponentsInChildren(colliders);
        for (const BoxCollider* c : colliders) {
            if (c->isTrigger || c->gameObject().path().rfind("Vehicles/", 0) == 0) continue;
            EXPECT_FALSE(overlaps(standing, boxOf(*c))) << spawnPath << " puts the vehicle inside " << c->gameObject().path();
        }
    }

    expectBodyAtTheCentre(runtime, *vehicle, own->worldCenter(), "flying_level" + std::to_string(GetParam()) + "_opening_check.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FlyingLevelShots, ::testing::Range(0, endlessChapter + 1),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return level.param == endlessChapter ? std::string("flying_endless")
                                                                  : "flying_level" + std::to_string(level.param);
                         });

} // namespace
} // namespace sw::frontend
