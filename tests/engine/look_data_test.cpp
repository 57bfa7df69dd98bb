// What a scene says about how things look: meshes, models, materials, procedural textures,
// lighting and animation curves, read and evaluated with no window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_pattern.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/transform.h"

namespace sw {
namespace {

// Loads scene text from memory and keeps the messages of the latest load. A failed load gives a
// null scene, so tests check the pointer before using it and print allErrors when it is empty.
class LookDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    std::unique_ptr<Scene> load(const std::string& text) {
        // Emptied first so that the count of errors a test checks belongs to this load alone.
        errors.clear();
        return SceneLoader::loadText("Look", 0, text, "look.scene.json", nullptr, errors);
    }
    std::string allErrors() const {
        std::string out;
        for (const std::string& e : errors) out += e + "\n";
        return out;
    }
    Runtime runtime;
    std::vector<std::string> errors;
};

// One scene covers the short and long forms of the asset entries: a bare string such as "Skin" or
// "Plain" names an asset with default looks, while an object sets chosen fields. "Pair" is built
// from the model "Robot" defined before it in the same list.
TEST_F(LookDataTest, ReadsMeshesModelsMaterialsTexturesAndLighting) {
    auto scene = load(R"({
      "assets": {
        "textures": ["Skin", {"name": "Road", "pattern": "checker", "colors": [[0.2, 0.2, 0.2], [0.4, 0.4, 0.4]],
                              "tiles": [40, 20]}],
        "materials": [{"name": "Paint", "color": [1, 0, 0], "texture": "Skin"},
                      {"name": "Lamp", "emission": [1, 0.9, 0.5]}, "Plain"],
        "meshes": [{"name": "Wheel", "primitive": "cylinder", "size": [0.8, 0.3, 0.8]}],
        "models": [{"name": "Robot", "parts": [
            {"primitive": "box", "size": [1, 1.2, 0.6], "position": [0, 1, 0], "material": "Paint"},
            {"mesh": "Wheel", "position": [0.5, 0.4, 0], "scale": [2, 1, 1]}]},
          {"name": "Pair", "parts": [{"mesh": "Robot", "position": [3, 0, 0], "material": "Lamp"}]}]
      },
      "lighting": {"sun": {"direction": [0, -2, 0], "color": [1, 0.5, 0.5], "intensity": 2},
                   "ambient": [0.1, 0.2, 0.3], "sky": {"top": [0, 0, 1]}, "fog": {"density": 0.01}},
      "objects": [{"name": "Robot", "components": [{"type": "MeshRenderer", "mesh": "Robot", "material": "Paint"}]},
                  {"name": "Ground", "components": [{"type": "MeshRenderer", "mesh": "Wheel"}]}]
    })");
    ASSERT_TRUE(scene) << allErrors();
    auto* robot = scene->root(0)->getComponent<MeshRenderer>();
    // Stops here if the component or its mesh is absent, as the lines below go through both
    // pointers.
    ASSERT_TRUE(robot && robot->mesh);
    ASSERT_EQ(robot->mesh->parts.size(), 2u);
    EXPECT_EQ(robot->mesh->parts[0].material->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(robot->mesh->parts[1].primitive, Primitive::cylinder);
    EXPECT_EQ(robot->mesh->parts[1].size, (Vec3{0.8f, 0.3f, 0.8f}));
    // The part's scale is kept apart from the mesh's size: the wheel keeps its 0.8 by 0.3 by 0.8
    // and the factor of 2 along x is stored beside it.
    EXPECT_EQ(robot->mesh->parts[1].scale, (Vec3{2, 1, 1}));
    EXPECT_FALSE(robot->mesh->parts[1].material) << "a part without a material takes the renderer's";

    // find hands back a general asset pointer and the static cast is unchecked, so the kind passed
    // in must match the type cast to.
    auto pair = std::static_pointer_cast<Mesh>(scene->assets().find(Mesh::assetKind, "Pair"));
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->parts.size(), 2u) << "a model naming a model takes its parts, placed";
    // The wheel sits at (0.5, 0.4, 0) in the robot, and the pair places the robot at (3, 0, 0),
    // which adds up to (3.5, 0.4, 0).
    EXPECT_TRUE(approxEqual(pair->parts[1].position, {3.5f, 0.4f, 0}));
    // In the robot this part is painted with "Paint". The material given where the pair names the
    // robot takes its place.
    EXPECT_EQ(pair->parts[0].material->name(), "Lamp");

    auto road = std::static_pointer_cast<Texture>(scene->assets().find(Texture::assetKind, "Road"));
    ASSERT_TRUE(road);
    EXPECT_EQ(road->pattern.kind, PatternKind::checker);
    EXPECT_EQ(road->pattern.tiles, (Vec2{40, 20}));
    auto skin = std::static_pointer_cast<Texture>(scene->assets().find(Texture::assetKind, "Skin"));
    ASSERT_TRUE(skin);
    // "Skin" was given by name alone, so it becomes a plain white texture.
    EXPECT_EQ(skin->pattern.kind, PatternKind::solid);
    EXPECT_EQ(skin->pattern.first, Color::white());
    auto lamp = std::static_pointer_cast<Material>(scene->assets().find(Material::assetKind, "Lamp"));
    ASSERT_TRUE(lamp);
    // The file gives three numbers; the missing alpha is read as 1.
    EXPECT_EQ(lamp->emission, (Color{1, 0.9f, 0.5f, 1}));

    const SceneLighting& light = scene->lighting();
    // Stored at unit length: (0, -2, 0) in the file becomes (0, -1, 0). This is also why a zero
    // direction is refused in the bad cases below.
    EXPECT_EQ(light.sunDirection, (Vec3{0, -1, 0}));
    EXPECT_EQ(light.sunIntensity, 2.0f);
    EXPECT_EQ(light.ambient, (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(light.skyTop, (Color{0, 0, 1, 1}));
    EXPECT_EQ(light.skyHorizon, SceneLighting{}.skyHorizon) << "what the file leaves out keeps its default";
    // The file gives only a density, and that alone selects exponential fog; start and end
    // distances belong to the other mode.
    EXPECT_EQ(light.fog, FogMode::exponential);
}

// With no lighting section the scene still has a sun and linear fog. A renderer that names no mesh
// is not an error either: it loads with an empty one.
TEST_F(LookDataTest, ASceneWithoutLightingGetsTheDefaults) {
    auto scene = load(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer"}]}]})");
    ASSERT_TRUE(scene) << allErrors();
    EXPECT_EQ(scene->lighting().fog, FogMode::linear);
    EXPECT_GT(scene->lighting().sunIntensity, 0.0f);
    auto* renderer = scene->root(0)->getComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->mesh);
}

// One faulty scene. The pointers refer to string literals, which live as long as the program, so
// cases can be copied freely.
struct BadLook {
    const char* what;
    const char* file;
    const char* expected; // part of the one message, place included
};

class BadLookData : public LookDataTest, public ::testing::WithParamInterface<BadLook> {};

// Each case must fail to load with exactly one message, so a fault must neither go unnoticed nor
// set off follow-on errors.
TEST_P(BadLookData, IsReportedWithFileAndPlace) {
    EXPECT_FALSE(load(GetParam().file));
    ASSERT_EQ(errors.size(), 1u) << allErrors();
    // rfind with position 0 can match only at the very start, which makes this a test that the
    // message begins with the file name.
    EXPECT_EQ(errors[0].rfind("look.scene.json: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().expected), std::string::npos) << errors[0];
}

// Each text holds a single fault. The expected place names meshes, models, parts, curves and keys
// by index, as in meshes[0], but textures, materials and animations by their name, as in
// textures[T]. A new case should follow the same form.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLookData,
    ::testing::Values(
        BadLook{"unknown primitive", R"({"assets": {"meshes": [{"name": "M", "primitive": "torus"}]}})",
                "assets.meshes[0].primitive: 'torus' is no primitive"},
        BadLook{"bad size", R"({"assets": {"meshes": [{"name": "M", "primitive": "box", "size": [1, 2]}]}})",
                "assets.meshes[0].size"},
        BadLook{"unknown mesh key", R"({"assets": {"meshes": [{"name": "M", "primitive": "box", "colour": 1}]}})",
                "a mesh has no 'colour'"},
        BadLook{"part with both", R"({"assets": {"meshes": [{"name": "W", "primitive": "box"}],
                 "models": [{"name": "R", "parts": [{"mesh": "W", "primitive": "box"}]}]}})",
                "assets.models[0].parts[0]: a part of 'R' needs either 'mesh' or 'primitive'"},
        BadLook{"part naming a missing mesh", R"({"assets": {"models": [{"name": "R", "parts": [{"mesh": "Nope"}]}]}})",
                "assets.models[0].parts[0].mesh: no mesh named 'Nope'"},
        BadLook{"part naming a missing material",
                R"({"assets": {"models": [{"name": "R", "parts": [{"primitive": "box", "material": "Nope"}]}]}})",
                "parts[0].material: no material named 'Nope'"},
        BadLook{"model without parts", R"({"assets": {"models": [{"name": "R", "parts": []}]}})",
                "model 'R' needs a list of 'parts'"},
        BadLook{"renderer naming a missing mesh",
                R"({"objects": [{"name": "Car", "components": [{"type": "MeshRenderer", "mesh": "Truck"}]}]})",
                "'Car' (MeshRenderer) mesh: no mesh named 'Truck'"},
        BadLook{"skinned renderer naming a missing material",
                R"({"objects": [{"name": "Car", "components": [{"type": "SkinnedMeshRenderer", "material": "Nope"}]}]})",
                "'Car' (SkinnedMeshRenderer) material: no material named 'Nope'"},
        BadLook{"unknown pattern", R"({"assets": {"textures": [{"name": "T", "pattern": "plaid"}]}})",
                "assets.textures[T].pattern: 'plaid' is no pattern"},
        BadLook{"three colours", R"({"assets": {"textures": [{"name": "T", "colors": [[1,1,1],[0,0,0],[1,0,0]]}]}})",
                "textures[T].colors: expected a list of one or two colours"},
        BadLook{"bad emission", R"({"assets": {"materials": [{"name": "M", "emission": "bright"}]}})",
                "assets.materials[M].emission"},
        BadLook{"sun pointing nowhere", R"({"lighting": {"sun": {"direction": [0, 0, 0]}}})",
                "lighting.sun.direction: a sun's direction cannot be zero"},
        BadLook{"fog both ways", R"({"lighting": {"fog": {"start": 1, "end": 2, "density": 0.1}}})",
                "lighting.fog: fog has either"},
        BadLook{"fog ending before it starts", R"({"lighting": {"fog": {"start": 100, "end": 50}}})",
                "fog's 'end' must lie beyond its 'start'"},
        BadLook{"unknown lighting key", R"({"lighting": {"moon": {}}})", "lighting has no 'moon'"},
        BadLook{"curve property", R"({"assets": {"animations": [{"name": "Open", "length": 1,
                 "curves": [{"path": "Panel", "property": "colour", "keys": [{"time": 0, "value": [0,0,0]}]}]}]}})",
                "animations[Open].curves[0].property: 'colour' is no curve property"},
        BadLook{"key past the end", R"({"assets": {"animations": [{"name": "Open", "length": 1,
                 "curves": [{"path": "Panel", "property": "position", "keys": [{"time": 2, "value": [0,0,0]}]}]}]}})",
                "curves[0].keys[0]: a key at 2 s lies outside the clip (0 to 1 s)"},
        BadLook{"active key not a bool", R"({"assets": {"animations": [{"name": "Open", "length": 1,
                 "curves": [{"path": "L", "property": "active", "keys": [{"time": 0, "value": 1}]}]}]}})",
                "curves[0].keys[0].value"}),
    [](const ::testing::TestParamInfo<BadLook>& testCase) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so "bad size" becomes "bad_size". A new case's text should therefore be
        // distinct and hold no other punctuation.
        std::string name = testCase.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(TexturePattern, SamplesEachKindAndWraps) {
    // Pure red and pure blue share no channel, so a single channel is enough to tell how much of
    // each colour a sample holds.
    const Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
    TexturePattern checker{PatternKind::checker, a, b, {1, 1}, 1};
    EXPECT_EQ(samplePattern(checker, 0.25f, 0.25f), a);
    EXPECT_EQ(samplePattern(checker, 0.75f, 0.25f), b);
    // 1.25 and -0.75 both wrap to 0.25, the same spot as the first sample, so negative coordinates
    // must wrap upwards and not mirror.
    EXPECT_EQ(samplePattern(checker, 1.25f, -0.75f), a) << "coordinates wrap";
    TexturePattern stripes{PatternKind::stripes, a, b, {1, 1}, 1};
    EXPECT_EQ(samplePattern(stripes, 0.7f, 0.1f), b);
    TexturePattern gradient{PatternKind::gradient, a, b, {1, 1}, 1};
    // Halfway along the second coordinate red has dropped from 1 to 0.5. The first coordinate is
    // 0.3, so a gradient running that way would give a different value.
    EXPECT_TRUE(mathf::approximately(samplePattern(gradient, 0.3f, 0.5f).r, 0.5f));
    TexturePattern noise{PatternKind::noise, Color::black(), Color::white(), {1, 1}, 7};
    // The exact noise value is not fixed here, only that it stays from 0 to 1, repeats for the
    // same input and matches at the two edges of a tile.
    const Color n = samplePattern(noise, 0.31f, 0.62f);
    EXPECT_GE(n.r, 0.0f);
    EXPECT_LE(n.r, 1.0f);
    EXPECT_EQ(samplePattern(noise, 0.31f, 0.62f), n) << "the same seed gives the same noise";
    EXPECT_EQ(samplePattern(noise, 0.0f, 0.2f), samplePattern(noise, 1.0f, 0.2f)) << "noise tiles";
    // The second colour fills the middle of the tile and the first surrounds it: 0.05 across and
    // 0.9 up both fall in the wall.
    TexturePattern windows{PatternKind::windows, a, b, {1, 1}, 1};
    EXPECT_EQ(samplePattern(windows, 0.5f, 0.5f), b) << "the pane";
    EXPECT_EQ(samplePattern(windows, 0.05f, 0.5f), a) << "the wall between panes";
    EXPECT_EQ(samplePattern(windows, 0.5f, 0.9f), a) << "the wall between storeys";
}

// A door whose panel slides up over a second, a lamp that switches off half-way, a marker that bobs.
class CurveTest : public LookDataTest {
protected:
    // Loads the scene and moves the door into the runtime. The ASSERT here leaves only this
    // helper, not the test that called it, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // before they use null pointers.
    void loadDoor() {
        scene = load(R"({
          "assets": {"animations": [
            {"name": "Open", "length": 1, "curves": [
              {"path": "Panel", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 3, 0]}]},
              {"path": "Panel/Lamp", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}]},
              {"path": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}],
             "moments": [{"time": 1, "op": "stop"}]},
            {"name": "Bob", "length": 2, "loop": true, "curves": [
              {"path": ".", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]},
                                                         {"time": 2, "value": [1, 1, 1]}]}]}]},
          "objects": [{"name": "Door", "components": [{"type": "Animation", "clips": ["Open", "Bob"], "playAutomatically": false}],
                       "children": [{"name": "Panel", "children": [{"name": "Lamp"}]}, {"name": "Hinge"}]}]
        })");
        ASSERT_TRUE(scene) << allErrors();
        // Moved into the running scene, so it comes up and gets its frame steps.
        door = &runtime.scenes().activeScene().adoptRoot(scene->releaseRoot(*scene->root(0)));
        // Automatic play is off in the file, so nothing moves until a test calls play.
        animation = door->getComponent<Animation>();
    }
    // Sixty frames make one second of game time, so n frames advance a playing clip by n / 60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }
    // Paths start below the door, as in "Panel/Lamp". The tests use the result without a check, so
    // the path must exist in the scene above.
    Transform* at(const char* path) { return door->transform().find(path); }

    std::unique_ptr<Scene> scene;
    // Null until loadDoor has run. After that the running scene holds the door, and this only
    // points to it.
    GameObject* door = nullptr;
    Animation* animation = nullptr;
};

TEST_F(CurveTest, ADoorOpensOnGameTimeAndItsLampGoesOut) {
    ASSERT_NO_FATAL_FAILURE(loadDoor());
    ASSERT_TRUE(animation->play("Open"));
    frames(15); // 0.25 s (played before the first frame, so that frame advances it)
    // A quarter of the way from 0 to 3 is 0.75. The tolerance allows for rounding in the frame
    // times added up.
    EXPECT_TRUE(approxEqual(at("Panel")->localPosition(), {0, 0.75f, 0}, 1e-4f)) << at("Panel")->localPosition().y;
    EXPECT_TRUE(at("Panel/Lamp")->gameObject().activeSelf());
    // Thirty frames in all reach the lamp's key at 0.5 s exactly, and the key takes effect in that
    // very frame. The hinge is then halfway to 90 degrees, at 45.
    frames(15); // 0.5 s: the step key switches the lamp off
    EXPECT_FALSE(at("Panel/Lamp")->gameObject().activeSelf());
    EXPECT_TRUE(approxEqual(at("Hinge")->localEulerAngles(), {0, 45, 0}, 1e-3f));
    // Seventy frames in all are about 1.17 s, past the clip's length of 1 s. The pose must be that
    // of the last keys, not one carried on beyond them.
    frames(40); // past the end: posed at the end, and the clip's moment still fires
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(approxEqual(at("Panel")->localPosition(), {0, 3, 0}, 1e-5f));
    EXPECT_TRUE(approxEqual(at("Hinge")->localEulerAngles(), {0, 90, 0}, 1e-3f));
}

// The curve's path is ".", which stands for the object holding the Animation, so the door itself
// is scaled and not one of its children.
TEST_F(CurveTest, ALoopingMarkerBobsOnTheAnimatedObjectItself) {
    ASSERT_NO_FATAL_FAILURE(loadDoor());
    ASSERT_TRUE(animation->play("Bob"));
    frames(60); // 1 s: at its peak
    EXPECT_TRUE(approxEqual(door->transform().localScale(), {2, 2, 2}, 1e-4f));
    // 210 frames are 3.5 s; less one pass of 2 s that leaves 1.5 s, halfway between the keys of 2
    // at 1 s and 1 at 2 s, hence a scale of 1.5.
    frames(150); // 3.5 s: 1.5 s into the second pass
    EXPECT_TRUE(approxEqual(door->transform().localScale(), {1.5f, 1.5f, 1.5f}, 1e-3f))
        << door->transform().localScale().x;
    // Unlike the door's clip, this one loops and has no stop moment, so it still plays after its
    // length has passed.
    EXPECT_TRUE(animation->isPlaying());
}

TEST(AnimationCurve, HoldsItsEndsAndStepsActive) {
    // The keys lie at 1 s and 3 s. Before the first the curve holds 0, after the last it holds 4,
    // and at 2 s, midway, it gives 2.
    AnimationCurve move{"", CurveProperty::position, {{1, {0, 0, 0}}, {3, {4, 0, 0}}}};
    EXPECT_EQ(move.evaluate(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(move.evaluate(2), (Vec3{2, 0, 0}));
    EXPECT_EQ(move.evaluate(9), (Vec3{4, 0, 0}));
    // An active curve keeps its flag in x, with 1 for on. It is not blended: at 0.99 s it is still
    // fully 1, and it changes to 0 exactly at the key's time.
    AnimationCurve on{"", CurveProperty::active, {{0, {1, 0, 0}}, {1, {0, 0, 0}}}};
    EXPECT_EQ(on.evaluate(0.99f).x, 1.0f);
    EXPECT_EQ(on.evaluate(1.0f).x, 0.0f);
}

} // namespace
} // namespace sw
