/*
 * Feeds scene descriptions written as JSON text to the scene loader and checks the objects,
 * references, bindings and error messages that come out. The plain loader tests pass text straight
 * to `SceneLoader::loadText` and look at either the returned scene or the `errors` list. The scene
 * manager tests write the text to files in a temporary directory, register those as the build and
 * drive loads through `runtime.scenes()`: `loadNow` acts at once, while `loadScene` waits for
 * `runFrame`. Lifecycle order is observed through one global list, `calls`, which the probe
 * components append to, so a test must empty it with `take()` before the step it wants to judge.
 * The JSON tests stand apart from this and hold the engine's own document reader to what
 * nlohmann's parser makes of the same bytes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/json_document.h"
#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/render/static_scenery.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/scene_switch.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Global rather than per object, because the order of hooks across different objects is what the
// tests compare, and entries must outlive the components that wrote them: "f.destroyed" is read
// after `f` is gone.
std::vector<std::string> calls;

// A record nested in a component, with a handle inside it, so that a reference below the top level
// of a component's fields must be resolved and copied too.
struct LoadMark {
    int value = 0;
    Handle<GameObject> at;
    SW_STRUCT(LoadMark, SW_FIELD(value), SW_FIELD(at))
};

// Receives bindings and records its lifecycle.
class LoadTarget : public Component {
public:
    // Prefixes the entries this component adds to `calls`. Components that a scene gives no label,
    // such as the one on "T" in the problem cases, log under "?".
    std::string label = "?";
    // Operations received by this one component, in order. Unlike `calls` it dies with the object,
    // so each new load starts with an empty list.
    std::vector<std::string> heard;
    void ping() { heard.push_back("ping"); }
    void setCount(int v) { heard.push_back("count " + std::to_string(v)); }
    // `std::to_string` prints six decimals, so a file's `2` is heard as "speed 2.000000" and 0.25
    // as "speed 0.250000".
    void setSpeed(float v) { heard.push_back("speed " + std::to_string(v)); }
    void setName(const std::string& v) { heard.push_back("name " + v); }
    void setFlag(bool v) { heard.push_back(v ? "flag on" : "flag off"); }

    // The hooks read `label` when they run, so "keeper.created" can appear only if the loader sets
    // the fields before it calls `onCreated`.
    void onCreated() override { calls.push_back(label + ".created"); }
    void onEnabled() override { calls.push_back(label + ".enabled"); }
    void onStarted() override { calls.push_back(label + ".started"); }
    void onFrame() override { calls.push_back(label + ".frame"); }
    void onDisabled() override { calls.push_back(label + ".disabled"); }
    void onDestroyed() override { calls.push_back(label + ".destroyed"); }

    // Bindings in the scene texts find these operations by name, and the parameter type of each
    // decides which `arg` it accepts: none for `ping`, an integer for `setCount`, a string for
    // `setName`.
    SW_COMPONENT(LoadTarget, SW_FIELD(label), SW_OP(ping), SW_OP(setCount), SW_OP(setSpeed), SW_OP(setName),
                 SW_OP(setFlag))
};

// A field of every kind a scene can set.
class LoadProbe : public Component {
public:
    // The initial values matter: a scene that leaves out `flag` or `offset` must give exactly
    // these, even after an earlier load's object was changed.
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string title;
    Vec3 offset{};
    Color tint{};
    std::vector<int> numbers;
    LoadMark mark;
    Handle<GameObject> object;
    // A path in the file names an object. For this handle the loader stores that object's
    // transform, and for `target` below its `LoadTarget`, failing if it has none.
    Handle<Transform> place;
    Handle<LoadTarget> target;
    // Carries its argument from the file, so `invoke()` takes nothing; `actions` is a list of the
    // same, run in list order by `invokeAll`.
    Binding onUse;
    std::vector<Binding> actions;
    // Gets its argument from the caller, as in `invoke(0.25f)`. That is why the file may not give
    // it an `arg` and why the operation must take a float.
    ValueBinding onValue;

    // The order of the fields here shows in a message: the unknown field case expects "(fields:
    // flag, count, speed, title", so moving those four breaks it.
    SW_COMPONENT(LoadProbe, SW_FIELD(flag), SW_FIELD(count), SW_FIELD(speed), SW_FIELD(title), SW_FIELD(offset),
                 SW_FIELD(tint), SW_FIELD(numbers), SW_FIELD(mark), SW_FIELD(object), SW_FIELD(place), SW_FIELD(target),
                 SW_FIELD(onUse), SW_FIELD(actions), SW_FIELD(onValue))
};

// Wears a scene's material, which game code may change as it plays.
class LoadLook : public Component {
public:
    // Shared with the scene's asset library, so a change made through this pointer changes the
    // material for whoever else holds it.
    std::shared_ptr<Material> material;
    SW_COMPONENT(LoadLook, SW_FIELD(material))
};

// Spawns objects while its scene is taken down, as an effect on exit would.
class ExitSpawner : public Component {
public:
    // The first spawn carries a component, so an object born in the middle of an unload has hooks
    // of its own that the unload must cope with. Both names are looked for afterwards and must not
    // be found.
    void onDisabled() override { GameObject::create("spawned on disable")->addComponent<LoadTarget>(); }
    void onDestroyed() override { GameObject::create("spawned on destroy"); }
    SW_COMPONENT(ExitSpawner)
};

// Turns a pointer into a reference and throws on null. gtest reports the exception as a failure of
// that one test, where a null dereference would end the whole run. Unlike `ASSERT_TRUE` it can be
// used inside an expression.
template <class T>
T& must(T* p) {
    if (!p) throw std::runtime_error("expected an object, found none");
    return *p;
}

// gtest builds a new fixture object for each test, so `runtime` and `errors` start fresh, while
// `calls` and the log are global and have to be cleared by hand in `SetUp`.
class SceneLoaderTest : public ::testing::Test {
protected:
    // The scene texts refer to these components only by name, so their type information is asked
    // for here, before a test's first load has to look a name up.
    void SetUp() override {
        calls.clear();
        Log::setEcho(false);
        Log::clear();
        typeInfoOf<LoadTarget>();
        typeInfoOf<LoadProbe>();
        typeInfoOf<ExitSpawner>();
        typeInfoOf<LoadLook>();
    }

    // Builds a scene from text without a file, under the name "test", build index 0 and no shared
    // assets. Returns null when the text is refused. `errors` is cleared first, so in a loop over
    // cases its size counts the problems of the latest text alone. The messages start with the
    // file name given here.
    std::unique_ptr<Scene> load(const std::string& text) {
        errors.clear();
        return SceneLoader::loadText("test", 0, text, "test.scene.json", nullptr, errors);
    }
    // One message to a line, for the text gtest prints when a check fails.
    std::string allErrors() const {
        std::string out;
        for (const std::string& e : errors) out += e + "\n";
        return out;
    }

    Runtime runtime;
    std::vector<std::string> errors;
};

// Loads one scene that sets each field of `LoadProbe`, then follows the references and fires the
// bindings. Paths come in three forms: "Other" starts at the scene's roots, "./Arm/Hand" at the
// object that owns the component, and "../.." climbs from Hand over Arm to Hub.
TEST_F(SceneLoaderTest, ReadsObjectsComponentsAndEveryKindOfValue) {
    auto scene = load(R"({
      "objects": [
        {"name": "Hub", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [
           {"type": "LoadProbe", "flag": true, "count": -4, "speed": 2, "title": "hello", "offset": [0.5, 1, 1.5],
            "tint": [0.1, 0.2, 0.3], "numbers": [1, 2, 3], "mark": {"value": 9, "at": "./Arm/Hand"},
            "object": "Other", "place": "./Arm", "target": "Other",
            "onUse": {"target": "Other", "component": "LoadTarget", "op": "setSpeed", "arg": 2},
            "actions": [{"target": "Other", "component": "LoadTarget", "op": "ping"},
                        {"target": "Other", "component": "LoadTarget", "op": "setCount", "arg": 5},
                        {"target": "Other", "component": "LoadTarget", "op": "setName", "arg": "x"},
                        {"target": "Other", "component": "LoadTarget", "op": "setFlag", "arg": true}],
            "onValue": {"target": "Other", "component": "LoadTarget", "op": "setSpeed"}},
           {"type": "LoadTarget", "label": "off", "enabled": false}
         ],
         "children": [{"name": "Arm", "active": false, "children": [
           {"name": "Hand", "components": [{"type": "LoadProbe", "object": "../..", "place": ".", "count": 1}]}]}]},
        {"name": "Other", "components": [{"type": "LoadTarget", "label": "other"}]}
      ]
    })");
    // Has to stop the test on failure, since the lines below dereference `scene`.
    ASSERT_TRUE(scene) << allErrors();
    GameObject& hub = must(scene->root(0));
    GameObject& other = must(scene->root(1));
    GameObject& arm = must(hub.findChild("Arm"));
    GameObject& hand = must(hub.findChild("Arm/Hand"));
    EXPECT_EQ(hub.tag(), "Player");
    EXPECT_EQ(hub.transform().localPosition(), (Vec3{1, 2, 3}));
    // Compared with a tolerance because the angle may pick up rounding on its way into a rotation
    // and back.
    EXPECT_NEAR(hub.transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(hub.transform().localScale(), (Vec3{2, 2, 2}));
    // `activeSelf` is the object's own flag, which the file turned off for Arm. Hub's is not
    // turned off, yet it is not active in the hierarchy, because `loadText` only builds the scene
    // and nothing has brought it up.
    EXPECT_FALSE(arm.activeSelf());
    EXPECT_FALSE(hub.activeInHierarchy()) << "built, not yet active";

    LoadProbe& p = must(hub.getComponent<LoadProbe>());
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -4);
    // The file says `2`, an integer. A float field accepts that, while an integer field refuses
    // 1.5, as the problem cases show.
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_EQ(p.title, "hello");
    EXPECT_EQ(p.offset, (Vec3{0.5f, 1, 1.5f}));
    EXPECT_EQ(p.tint.b, 0.3f);
    EXPECT_EQ(p.tint.a, 1.0f) << "alpha defaults to opaque";
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.mark.value, 9);
    // Handles are compared by address, so a second object that merely has the same name would not
    // pass.
    EXPECT_EQ(p.mark.at.get(), &hand);
    EXPECT_EQ(p.object.get(), &other);
    EXPECT_EQ(p.place.get(), &arm.transform());
    EXPECT_EQ(p.target.get(), other.getComponent<LoadTarget>());
    LoadProbe& handProbe = must(hand.getComponent<LoadProbe>());
    // The same field type on a nested object shows that relative paths start at the component's
    // owner: "../.." from Hand is Hub, and "." is Hand itself.
    EXPECT_EQ(handProbe.object.get(), &hub);
    EXPECT_EQ(handProbe.place.get(), &hand.transform());
    EXPECT_FALSE(must(hub.getComponent<LoadTarget>()).enabled());

    LoadTarget& target = must(other.getComponent<LoadTarget>());
    // The order of these three calls is the order expected in `heard`: `onUse` gives the first
    // entry, the four `actions` the next four, and `onValue` the last.
    p.onUse.invoke();
    invokeAll(p.actions);
    p.onValue.invoke(0.25f);
    EXPECT_EQ(target.heard, (std::vector<std::string>{"speed 2.000000", "ping", "count 5", "name x", "flag on",
                                                      "speed 0.250000"}));
}

// Every kind of problem, each reported with the file, the place and what is wrong.
TEST_F(SceneLoaderTest, EveryProblemIsReportedWithFileAndPlaceAndTheSceneIsRefused) {
    // One component text with a single mistake in it, and the fragments its message must hold. The
    // loop demands exactly one message, so a case with two mistakes, or a mistake that sets off a
    // second message, fails.
    struct Case {
        const char* what;
        std::string components;        // the components of object "A" (JSON list items)
        std::vector<std::string> want; // pieces of the one expected message
    };
    // `value` is pasted in as raw JSON, so a JSON string has to bring its own quotes:
    // `field("count", R"("3")")` gives `{"type": "LoadProbe", "count": "3"}`.
    auto field = [](const std::string& name, const std::string& value) {
        return R"({"type": "LoadProbe", ")" + name + R"(": )" + value + "}";
    };
    // Wraps the JSON of a binding as the `onUse` field of a probe. `body` need not be an object,
    // which one of the cases uses to pass a plain string.
    auto binding = [](const std::string& body) { return R"({"type": "LoadProbe", "onUse": )" + body + "}"; };
    // The targets are chosen so that each binding goes wrong in one way: "T" has a `LoadTarget`,
    // "B" exists but has no components, and "Gone" does not exist. The out of range integer
    // 4294967296 is 2 to the 32nd, one more than 32 bits can hold even without a sign.
    const std::vector<Case> cases = {
        {"unknown type", R"({"type": "Nope"})", {"'A' (Nope)", "unknown component type 'Nope'"}},
        {"no type", R"({"count": 1})", {"'A' (components[0])", "a component needs a 'type'"}},
        {"unknown field", field("cuont", "1"),
         {"'A' (LoadProbe) cuont", "LoadProbe has no field 'cuont'", "(fields: flag, count, speed, title"}},
        {"bool", field("flag", "1"), {"'A' (LoadProbe) flag", "expected true or false, found 1"}},
        {"int from a fraction", field("count", "1.5"), {"'A' (LoadProbe) count", "expected an integer, found 1.5"}},
        {"int from a string", field("count", R"("3")"), {"count", "expected an integer"}},
        {"int out of range", field("count", "4294967296"), {"count", "does not fit in 32 bits"}},
        {"float", field("speed", R"("fast")"), {"'A' (LoadProbe) speed", "expected a number"}},
        {"string", field("title", "3"), {"'A' (LoadProbe) title", "expected a string, found 3"}},
        {"vector too short", field("offset", "[1, 2]"), {"'A' (LoadProbe) offset", "expected [x, y, z]"}},
        {"vector of words", field("offset", R"([1, "a", 3])"), {"offset", "expected [x, y, z]"}},
        {"colour", field("tint", "[1, 2]"), {"'A' (LoadProbe) tint", "expected [r, g, b] or [r, g, b, a]"}},
        {"list", field("numbers", "5"), {"'A' (LoadProbe) numbers", "expected a list"}},
        {"list element", field("numbers", R"([1, "two"])"), {"'A' (LoadProbe) numbers[1]", "expected an integer"}},
        {"record", field("mark", "3"), {"'A' (LoadProbe) mark", "expected an object with the fields of LoadMark"}},
        {"record field", field("mark", R"({"valeu": 1})"), {"'A' (LoadProbe) mark.valeu", "LoadMark has no field"}},
        {"record field value", field("mark", R"({"value": true})"), {"mark.value", "expected an integer"}},
        {"reference", field("object", "5"), {"'A' (LoadProbe) object", "expected a path to an object"}},
        {"unresolved reference", field("object", R"("Nowhere/Else")"),
         {"'A' (LoadProbe) object", "no object at 'Nowhere/Else'"}},
        {"relative reference above the root", field("object", R"("../../X")"), {"object", "no object at '../../X'"}},
        {"long unresolved reference", field("object", R"("Nowhere/Else/Further/Down/There")"),
         {"'A' (LoadProbe) object", "no object at 'Nowhere/Else/Further/Down/There'"}},
        {"relative reference below a missing child", field("object", R"("./Arm/Nowhere/Else/Further")"),
         {"'A' (LoadProbe) object", "no object at './Arm/Nowhere/Else/Further'"}},
        {"missing component", field("target", R"("B")"), {"'A' (LoadProbe) target", "'B' has no LoadTarget"}},
        {"binding not an object", binding(R"("B")"), {"'A' (LoadProbe) onUse", "expected a binding"}},
        {"binding without op", binding(R"({"target": "B", "component": "LoadTarget"})"),
         {"onUse", "a binding needs 'op' as a string"}},
        {"binding extra key", binding(R"({"target": "T", "component": "LoadTarget", "op": "ping", "args": 1})"),
         {"onUse", "a binding has no 'args'"}},
        {"binding to nothing", binding(R"({"target": "Gone", "component": "LoadTarget", "op": "ping"})"),
         {"onUse", "no object at 'Gone'"}},
        {"binding unknown type", binding(R"({"target": "T", "component": "Nope", "op": "ping"})"),
         {"onUse", "unknown component type 'Nope'"}},
        {"binding to a component it lacks", binding(R"({"target": "B", "component": "LoadTarget", "op": "ping"})"),
         {"onUse", "'B' has no LoadTarget"}},
        {"binding unknown op", binding(R"({"target": "T", "component": "LoadTarget", "op": "pnig"})"),
         {"'A' (LoadProbe) onUse", "LoadTarget has no bindable operation 'pnig'"}},
        {"binding wrong argument", binding(R"({"target": "T", "component": "LoadTarget", "op": "setCount", "arg": "x"})"),
         {"onUse", "LoadTarget.setCount takes an integer, the binding gives \"x\""}},
        {"binding fraction for an int", binding(R"({"target": "T", "component": "LoadTarget", "op": "setCount", "arg": 1.5})"),
         {"onUse", "takes an integer"}},
        {"binding missing argument", binding(R"({"target": "T", "component": "LoadTarget", "op": "setName"})"),
         {"onUse", "LoadTarget.setName takes a string, the binding gives nothing"}},
        {"binding argument for none", binding(R"({"target": "T", "component": "LoadTarget", "op": "ping", "arg": 1})"),
         {"onUse", "LoadTarget.ping takes no argument"}},
        {"binding argument of a list", binding(R"({"target": "T", "component": "LoadTarget", "op": "ping", "arg": [1]})"),
         {"onUse", "a binding's arg is a boolean, a number or a string"}},
        {"value binding to an int", R"({"type": "LoadProbe", "onValue": {"target": "T", "component": "LoadTarget", "op": "setCount"}})",
         {"'A' (LoadProbe) onValue", "LoadTarget.setCount must take a float"}},
        {"value binding with arg", R"({"type": "LoadProbe", "onValue": {"target": "T", "component": "LoadTarget", "op": "setSpeed", "arg": 1}})",
         {"onValue", "takes no 'arg'"}},
        {"enabled", R"({"type": "LoadProbe", "enabled": "yes"})", {"'A' (LoadProbe)", "'enabled' must be true or false"}},
    };
    // The checks inside are `EXPECT`s, so one failing case does not hide the ones after it; the
    // trace names the case in a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the case's component on "A" and adds the two objects that bindings and references
        // aim at. They follow "A" in the file, so a reference to them can only be resolved once
        // the later objects are known.
        const std::string text = R"({"objects": [{"name": "A", "components": [)" + c.components +
                                 R"(]}, {"name": "B"}, {"name": "T", "components": [{"type": "LoadTarget"}]}]})";
        EXPECT_FALSE(load(text)) << "a scene with a problem is refused";
        EXPECT_EQ(errors.size(), 1u) << allErrors();
        // Without this, a case that wrongly gave no message would index an empty vector below.
        if (errors.empty()) continue;
        // `rfind` with position 0 can match only at the very start, which makes this a test for a
        // prefix.
        EXPECT_EQ(errors[0].rfind("test.scene.json: ", 0), 0u) << errors[0];
        // Each fragment is looked for by itself, so the message may word the parts in between as
        // it likes.
        for (const std::string& piece : c.want) EXPECT_NE(errors[0].find(piece), std::string::npos) << errors[0];
    }
}

// Like the test above, but each case is a whole file, since the mistakes lie in the file's top
// level, its objects or its templates and not in one component's values.
TEST_F(SceneLoaderTest, ObjectAndFileProblemsAreReported) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> want;
    };
    // Objects below a root are named by their path, as in 'A/B'. In the two cases of a template
    // that refers outside itself, the object referred to does exist in the scene, so the refusal
    // comes from the rule on templates and not from a failed look-up.
    const std::vector<Case> cases = {
        {"unknown top-level key", R"({"object": []})", {"(top level)", "a scene file has no 'object'"}},
        {"not an object", R"([1, 2])", {"a scene file is a JSON object"}},
        {"objects not a list", R"({"objects": {}})", {"'objects' must be a list"}},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", {"'A'", "an object has no 'colour'"}},
        {"no name", R"({"objects": [{"tag": "x"}]})", {"an object needs a 'name'"}},
        {"tag", R"({"objects": [{"name": "A", "tag": 1}]})", {"'A'", "'tag' must be a string"}},
        {"active", R"({"objects": [{"name": "A", "active": 0}]})", {"'A'", "'active' must be true or false"}},
        {"position", R"({"objects": [{"name": "A", "position": [1]}]})", {"'A' position", "expected [x, y, z]"}},
        {"children", R"({"objects": [{"name": "A", "children": {}}]})", {"'children' must be a list"}},
        {"child problem", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {"'A/B' (Nope)", "unknown component type"}},
        {"survive on a child", R"({"objects": [{"name": "A", "children": [{"name": "B", "survive": true}]}]})",
         {"'A/B'", "only a root object can survive scene loads"}},
        {"unknown template", R"({"objects": [{"name": "A", "template": "Ghost"}]})", {"'A'", "no template named \"Ghost\""}},
        {"template outside itself",
         R"({"templates": [{"name": "T", "components": [{"type": "LoadProbe", "object": "Outside"}]}],
             "objects": [{"name": "Outside"}]})",
         {"'T' (LoadProbe) object", "a template refers only to objects inside itself"}},
        {"template binding outside itself",
         R"({"templates": [{"name": "T", "components": [{"type": "LoadProbe",
              "onUse": {"target": "U", "component": "LoadTarget", "op": "ping"}}]}],
             "objects": [{"name": "U", "components": [{"type": "LoadTarget"}]}]})",
         {"'T' (LoadProbe) onUse", "a template refers only to objects inside itself"}},
        {"two templates of one name", R"({"templates": [{"name": "T"}, {"name": "T"}]})", {"a second template named 'T'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(c.text));
        EXPECT_EQ(errors.size(), 1u) << allErrors();
        if (errors.empty()) continue;
        EXPECT_EQ(errors[0].rfind("test.scene.json: ", 0), 0u) << errors[0];
        for (const std::string& piece : c.want) EXPECT_NE(errors[0].find(piece), std::string::npos) << errors[0];
    }
}

// Static scenery reads its groups of placements (a position, then a rotation, then a scale), and a
// piece that is not one is reported with its place.
TEST_F(SceneLoaderTest, StaticSceneryReadsItsPlacementsAndNamesABadOne) {
    // The three placements hold 3, 6 and 9 numbers, which are the accepted lengths: position
    // alone, with rotation, and with rotation and scale. The second group has a mesh and no
    // pieces, to show that an empty list is accepted.
    auto scene = load(R"({"assets": {"materials": ["Asphalt"], "meshes": [{"name": "Post", "primitive": "cylinder"}]},
        "objects": [{"name": "City", "components": [{"type": "StaticScenery", "groups": [
            {"material": "Asphalt", "placements": [[1, 2, 3], [4, 5, 6, 0, 90, 0], [7, 8, 9, 0, 0, 0, 2, 0.5, 3]]},
            {"mesh": "Post", "placements": []}]}]}]})");
    ASSERT_TRUE(scene) << allErrors();
    const auto* scenery = scene->roots().front()->getComponent<StaticScenery>();
    ASSERT_TRUE(scenery);
    // Stops here if the count is off, because the groups are indexed below.
    ASSERT_EQ(scenery->groups.size(), 2u);
    const SceneryGroup& asphalt = scenery->groups[0];
    EXPECT_EQ(asphalt.material->name(), "Asphalt");
    // The first group names no mesh, and that stays null instead of being filled in or reported.
    EXPECT_FALSE(asphalt.mesh);
    ASSERT_EQ(asphalt.placements.size(), 3u);
    // Counts pieces over all groups: 3 in the first and 0 in the second.
    EXPECT_EQ(scenery->pieceCount(), 3u);
    EXPECT_EQ(asphalt.placements[0].position, (Vec3{1, 2, 3}));
    // A placement without a scale gets one on each axis, not zero, which would make the piece
    // vanish.
    EXPECT_EQ(asphalt.placements[0].scale, Vec3::one());
    // A turn of 90 degrees about y takes forward to right. Checking the turned vector avoids
    // depending on how the rotation is stored, and the approximate comparison allows for rounding.
    EXPECT_TRUE(approxEqual(asphalt.placements[1].rotation * Vec3::forward(), Vec3::right()));
    EXPECT_EQ(asphalt.placements[2].scale, (Vec3{2, 0.5f, 3}));
    EXPECT_EQ(scenery->groups[1].mesh->name(), "Post");

    struct Case {
        const char* placements;
        const char* want;
    };
    // The first case puts a good placement before the bad one, so the index in the message must be
    // 1. A length of 4 falls between a position and a position with a rotation. In `[1, 2, 3]` the
    // brackets of the single placement are missing, so its first element, the number 1, is
    // reported as `placements[0]`.
    for (const Case& c : {Case{"[[1, 2, 3], [1, 2]]", "groups[0].placements[1]: expected [x, y, z], then optionally"},
                          Case{"[[1, 2, 3, 4]]", "placements[0]: expected [x, y, z]"},
                          Case{R"([[1, "up", 3]])", "placements[0]: expected [x, y, z]"},
                          Case{"[1, 2, 3]", "placements[0]: expected [x, y, z]"},
                          Case{"{}", "placements: expected a list of placements, found an object"}}) {
        SCOPED_TRACE(c.placements);
        EXPECT_FALSE(load(std::string(R"({"objects": [{"name": "City", "components": [{"type": "StaticScenery",
            "groups": [{"placements": )") + c.placements + "}]}]}]}"));
        ASSERT_EQ(errors.size(), 1u) << allErrors();
        EXPECT_NE(errors[0].find("test.scene.json: 'City' (StaticScenery) "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.want), std::string::npos) << errors[0];
    }
}

// A copied library finds its assets through an index of its own, after the original is gone.
TEST(AssetLibraryTest, ACopyFindsItsAssetsWithoutTheOriginal) {
    // Held by pointer so that it can be destroyed in the middle of the test. An index that still
    // pointed into the original would then refer to freed memory.
    auto original = std::make_unique<AssetLibrary>();
    original->add(Material::assetKind, std::make_shared<Material>("Red"));
    // The same name under another kind: the look-ups must keep "Red" the material and "Red" the
    // texture apart.
    original->add(Texture::assetKind, std::make_shared<Texture>("Red"));
    const AssetLibrary copy = *original;
    // Copy construction and copy assignment are separate functions, so each gets a library of its
    // own to check.
    AssetLibrary assigned;
    assigned = *original;
    // Must come before the look-ups, or a copy that leaned on the original would still pass.
    original.reset();
    const AssetLibrary* libraries[] = {&copy, &assigned};
    for (const AssetLibrary* library : libraries) {
        ASSERT_TRUE(library->find(Material::assetKind, "Red"));
        EXPECT_EQ(library->find(Material::assetKind, "Red")->name(), "Red");
        EXPECT_TRUE(library->find(Texture::assetKind, "Red"));
        // A name that was not added gives null.
        EXPECT_FALSE(library->find(Material::assetKind, "Blue"));
    }
}

// An animation's "loop" that is not true or false is a message, not a stop of the game.
TEST_F(SceneLoaderTest, AnAnimationsLoopMustBeABoolean) {
    // The number 1 is not taken for true: as with a component's bool field, only the JSON literals
    // count.
    EXPECT_FALSE(load(R"({"assets": {"animations": [{"name": "Spin", "loop": 1}]}})"));
    ASSERT_EQ(errors.size(), 1u) << allErrors();
    EXPECT_EQ(errors[0], "test.scene.json: (top level) assets: animation 'Spin': 'loop' must be true or false");
}

// In the third line the `{` stands at column 5 after four spaces, the stray comma at 17 and the
// `}` at 18, so columns count from 1. Both texts are refused by the JSON reader, before anything
// is known about objects.
TEST_F(SceneLoaderTest, BadJsonNamesLineAndColumn) {
    // The stray comma sits on line 3; the parser stops at the '}' after it, column 18.
    EXPECT_FALSE(load("{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test.scene.json: line 3, column 18: not valid JSON"), std::string::npos) << errors[0];

    // A text that simply ends is placed on its line too. The exact column is left open here.
    EXPECT_FALSE(load("{\"objects\": ["));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("line 1, column"), std::string::npos) << errors[0];
}

// A path must name one object, and no name along it may be shared.
// Equal and of the same kind all the way down (the library's == takes 1 and 1.0 for equal).
bool sameDocument(const nlohmann::json& a, const nlohmann::json& b) {
    // The library keeps signed integers, unsigned integers and floats as different types, so
    // comparing the types first tells 1 from 1.0. Equal sizes are also what lets the loops below
    // walk both values in step without running past the end of `b`.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        // The library's objects iterate in key order, so two equal objects give the same keys at
        // the same steps, however their texts were ordered.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !sameDocument(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameDocument(a[i], b[i])) return false;
        return true;
    }
    // Compares the bits and not the values: 0.0 and -0.0 are equal as doubles yet count as
    // different here, and so does a result that is off in the last bit.
    if (a.is_number_float()) return std::bit_cast<uint64_t>(a.get<double>()) == std::bit_cast<uint64_t>(b.get<double>());
    // What is left is null, booleans, integers and strings, and for these the library's `==` is
    // exact once the types agree.
    return a == b;
}

// Our document of `text` holds what the library's parser builds, or both refuse it and the message
// is the library's.
void expectReadAsTheLibraryDoes(const std::string& text) {
    // Each reader gets an error list of its own, so the two can be compared as wholes.
    std::vector<std::string> errors;
    const std::optional<JsonDocument> read = JsonDocument::read(text, "t.json", errors);
    std::vector<std::string> libraryErrors;
    const std::optional<nlohmann::json> library = parseJsonText(text, "t.json", libraryErrors);
    // The library decides whether the text is valid. If it refuses, the reader must refuse as well
    // and with the same words, position included.
    if (!library) {
        EXPECT_FALSE(read);
        EXPECT_EQ(errors, libraryErrors);
        ASSERT_EQ(errors.size(), 1u);
        // The comparison above could hold for two messages that both lack a position, so the shape
        // of the message is checked separately.
        EXPECT_TRUE(errors[0].starts_with("t.json: line ")) << errors[0];
    } else {
        // The message can be streamed only if there is one, hence the test for an empty list. The
        // assertion also protects `read->root()` below.
        ASSERT_TRUE(read) << (errors.empty() ? "" : errors[0]);
        // The reader has its own value type, so its document is turned into the library's before
        // the two are compared.
        const nlohmann::json ours = toLibraryJson(read->root());
        EXPECT_TRUE(sameDocument(ours, *library)) << ours.dump() << " vs " << library->dump();
    }
}

// No result is written down for these texts: the library's answer is the expected one, for good
// and bad texts alike. A new edge case is therefore just one more string.
TEST(JsonDocumentTest, ReadsEveryTextAsTheLibraryDoes) {
    // Integers sit on both sides of the 64-bit limits: 18446744073709551615 is the largest
    // unsigned value, and one more no longer fits an integer type. The keys p17 to p1 come in
    // falling order with "p9" and "p1" repeated, so sorting and the rule that the last duplicate
    // wins are tested together. Bad UTF-8, lone surrogates, cut-off texts and 3000 nested lists
    // follow. The text with a zero byte needs its length given, since it would otherwise end
    // there.
    const std::vector<std::string> texts = {
        R"({"a": 1, "b": -2, "c": 0, "d": -0, "e": 1.5, "f": -0.0, "g": 1e3, "h": 2E-2, "i": 0.1, "j": 1E+2})",
        R"([18446744073709551615, 18446744073709551616, 9223372036854775807, -9223372036854775808])",
        R"([-9223372036854775809, 123456789012345678901234, 0.1e1, 123456789.123456789e-5, 1.7976931348623157e308])",
        // Around the edges of the one-pass read of short numbers: 19 and 20 digits, with and without a fraction.
        R"([1234567890123456789, 12345678901234567890, -1234567890123456789, -12345678901234567890, 99999999999999999999])",
        R"([123456789.0123456789, 1234567890.1234567890, 0.000000000000000001, 0.0000000000000000001, -0.5, 0.25e0])",
        R"([9007199254740993.5, 9007199254740992.0, 900719925474099.35, 0.30000000000000004, 5e-324, 0.0, -0])",
        R"([1e400, 1])", R"([-1e400])", R"([1e-400, -1e-400])", R"([4.9e-324, 2.5e-324, 2e-324, 2.2250738585072011e-308])",
        R"({"k": 1, "k": [2], "z": {}, "y": [], "x": [[[]], {"n": null, "t": true, "f": false}]})",
        R"({"k": {"a": 1}, "j": 0, "k": {"b": 2}, "k": 3, "b": 1, "B": 2, "": 0, "a\u0000b": 1, "a": 2})",
        R"({"p17": 17, "p16": 16, "p15": 15, "p14": 14, "p13": 13, "p12": 12, "p11": 11, "p10": 10, "p9": 9,
            "p8": 8, "p7": 7, "p6": 6, "p5": 5, "p4": 4, "p3": 3, "p2": 2, "p1": 1, "p9": 90, "p1": 10})",
        "{\"\xc3\xa9\": 1, \"z\": 2, \"\xe2\x96\xb6\": 3, \"~\": 4}",
        "\t\r\n { \"spaced\" :\n[ 1 ,2 ] } \n",
        R"(["esc \" \\ \/ \b \f \n \r \t", "\u25b6 \u00e9 \u0041 \u0000 \uFFFF", "\ud83d\ude00 \uDBFF\uDFFF", "caf\u00e9"])",
        "[\"caf\xc3\xa9\", \"\xe2\x96\xb6\", \"\xf0\x9f\x98\x80\", \"\xf4\x8f\xbf\xbf\", \"\xed\x9f\xbf\"]",
        "\xef\xbb\xbf{\"bom\": 1}", "\xef\xbb{}", "\xef{}",
        R"("just a string")", "42", "-7", "3.25", "true", "false", "null", "[]", "{}",
        R"({"a": 01})", R"({"a": 1.})", R"({"a": .5})", R"({"a": -})", R"({"a": 1e})", R"({"a": 1e+})", R"({"a": -01})",
        R"({"a": +1})", R"({"a": 1,})", R"([1,])", R"([,1])", R"({"a" 1})", R"({a: 1})", R"({"a": 1 "b": 2})",
        R"(["tab	here"])", "[\"\x01\"]", "[\"\x7f\"]", R"(["\x"])", R"(["\u12"])", R"(["\u12G4"])", R"(["\ud800"])",
        R"(["\ud800\u0041"])", R"(["\udc00"])", R"(["\ud800\"])", "[\"\xff\"]", "[\"\xc0\x80\"]", "[\"\xe0\x80\xaf\"]",
        "[\"\xed\xa0\x80\"]", "[\"\xf4\x90\x80\x80\"]", "[\"\xc3\"]", "[\"\xe2\x96\"]", "[\"unterminated",
        R"([tru])", R"([nul])", R"([True])", "", "   ", "{} {}", "[1] x", R"({"a": [1, 2)", R"({"a": {"b": 1})",
        R"([1}])", R"({"a": 1])", R"(// comment
{"a": 1})",
        std::string(3000, '[') + std::string(3000, ']'), std::string(3000, '[') + std::string(2999, ']'),
        std::string("[\"nul\0inside\"]", 13),
        // Strings longer than the reader's widest step, with what stops it at each place of a step.
        R"(["sixteen plain c", "seventeen plain ch", "a plain string of thirty-one c\"q", "0123456789abcdef\\n"])",
        "[\"0123456789abcdefghij\xc3\xa9 after\", \"0123456789abcde\xe2\x96\xb6\", \"0123456789abcdefghijklmn\xff\"]",
        "[\"0123456789abcdefghijklm\tn\"]", "[\"0123456789abcdefghijklm\x7fn\", \"0123456789abcdefghijklm\x1fn\"]",
        R"(["0123456789abcdefghijk\u00e9\ud83d\ude00 and on past sixteen more", "0123456789abcdefghijklmnop)",
    };
    for (const std::string& text : texts) {
        // Cut to 80 characters because the nested lists are thousands of brackets long.
        SCOPED_TRACE(text.substr(0, 80));
        expectReadAsTheLibraryDoes(text);
    }
}

// Numbers of every shape (lengths of digits before and after the point, exponents near and past
// the ranges a double holds exactly) get the library's very bits.
TEST(JsonDocumentTest, ReadsNumbersToTheLibrarysBits) {
    // A fixed seed gives the same 4000 numbers on each run, so a failure can be repeated.
    uint64_t seed = 12345;
    const auto next = [&](uint64_t below) {
        // A linear congruential step that relies on overflow: unsigned arithmetic wraps modulo 2
        // to the 64th, which is well defined.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // Uses the top 31 bits, because the low bits of such a generator repeat after short
        // periods. The result lies in 0 to `below` - 1, so `below` must not be zero.
        return (seed >> 33) % below;
    };
    // A count of zero gives an empty string, which the integer part below makes use of.
    const auto digits = [&](uint64_t count) {
        std::string out;
        for (uint64_t i = 0; i < count; ++i) out += static_cast<char>('0' + next(10));
        return out;
    };
    std::string text = "[";
    for (int i = 0; i < 4000; ++i) {
        std::string number = next(2) ? "-" : "";
        // Either a lone "0", or a first digit from 1 to 9 with up to 21 more behind it. JSON
        // forbids leading zeros, so the first digit of a longer number may not be 0. With up to 22
        // digits, some integers are too long for 64 bits.
        number += next(5) == 0 ? std::string("0") : static_cast<char>('1' + next(9)) + digits(next(22));
        // Two numbers in three or so get a fraction. The `1 +` guarantees a digit after the point,
        // which JSON requires, and gives 1 to 25 digits.
        if (next(3) > 0) number += "." + digits(1 + next(25));
        // About one in three gets an exponent from 0 to 39, negative half the time. That goes
        // beyond 22, the largest power of ten a double holds exactly.
        if (next(3) == 0) number += (next(2) ? "e" : "E") + std::string(next(2) ? "-" : "") + std::to_string(next(40));
        text += (i ? ", " : "") + number;
    }
    text += "]";
    // The comparison below also passes when both readers refuse the text. This makes sure the text
    // is valid, so that the numbers really are compared.
    ASSERT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded());
    expectReadAsTheLibraryDoes(text);
}

// Every scene and data file the game ships reads as the library reads it.
TEST(JsonDocumentTest, ReadsTheGamesFilesAsTheLibraryDoes) {
    // Counts the files compared, so that a wrong or empty directory fails the test at its end
    // instead of passing with nothing read.
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(STEELWING_SCENES_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode keeps the bytes as they are on disk, without translating line ends on
        // platforms that do so.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        expectReadAsTheLibraryDoes(text.str());
        ++files;
    }
    EXPECT_GT(files, 0);
}

// Member look-ups find every key of an object kept in key order, and nothing else.
TEST(JsonDocumentTest, FindsMembersByKey) {
    // The keys are written out of order, one of them needs an escape and "m" comes twice, so the
    // look-ups depend on sorting, decoding and the handling of duplicates.
    std::vector<std::string> errors;
    const std::optional<JsonDocument> read =
        JsonDocument::read(R"({"m": 1, "a": 2, "z": 3, "ab": 4, "esc\"aped": 5, "m": 6})", "t.json", errors);
    ASSERT_TRUE(read);
    const JsonValue root = read->root();
    // Six members are written and five remain, because the second "m" takes the place of the
    // first; its value 6 is the one found below.
    ASSERT_EQ(root.size(), 5u);
    // The order is a, ab, esc"aped, m, z, so index 0 is "a" and index 4 is "z".
    EXPECT_EQ(root.keyAt(0), "a");
    EXPECT_EQ(root.keyAt(4), "z");
    EXPECT_EQ(root.member("m").as<int>(), 6);
    // The key is looked up in its decoded form, with a plain quote, though the text spells it with
    // a backslash.
    EXPECT_EQ(root.member("esc\"aped").as<int>(), 5);
    EXPECT_EQ(root.member("ab").as<int>(), 4);
    // "b" would sort between "ab" and "esc", and the empty key before them all. A search that
    // settled for the nearest neighbour would find something for either.
    EXPECT_FALSE(root.member("b").present());
    EXPECT_FALSE(root.member("").present());
    // "m" is a number and has no members. Asking it for one gives a value that is not present, so
    // look-ups can be chained without checking each step.
    EXPECT_FALSE(root.member("m").member("x").present());
    // `at` does not reach into objects, although `keyAt(0)` has a key for the same index.
    EXPECT_FALSE(root.at(0).present());
}

// A reference by path is refused as soon as a name along it is shared between siblings, even if
// only one of the candidates could lead to the end of the path.
TEST_F(SceneLoaderTest, AmbiguousPathsAreRefused) {
    struct Case {
        const char* what;
        std::string objects;
        std::string path;
    };
    // In the last two cases just one "P" has a child "Kid", so the path would have a single
    // possible end. It is refused all the same, and the order differs between the two: the "P"
    // with the child comes first in one and second in the other.
    const std::vector<Case> cases = {
        {"twin leaves", R"({"name": "P", "children": [{"name": "Kid"}, {"name": "Kid"}]})", "P/Kid"},
        {"twin roots", R"({"name": "P"}, {"name": "P"})", "P"},
        {"twin roots, one with the child", R"({"name": "P", "children": [{"name": "Kid"}]}, {"name": "P"})", "P/Kid"},
        {"twin parents, one with the child",
         R"({"name": "R", "children": [{"name": "P"}, {"name": "P", "children": [{"name": "Kid"}]}]})", "R/P/Kid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Adds the object that holds the reference behind the case's own objects. Its name "A" is
        // not used by them, so it cannot cause the ambiguity.
        const std::string text = R"({"objects": [)" + c.objects +
                                 R"(, {"name": "A", "components": [{"type": "LoadProbe", "object": ")" + c.path + R"("}]}]})";
        EXPECT_FALSE(load(text));
        EXPECT_EQ(errors.size(), 1u) << allErrors();
        if (errors.empty()) continue;
        EXPECT_NE(errors[0].find("'A' (LoadProbe) object"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("'" + c.path + "' is ambiguous"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("names along a referenced path must be unique"), std::string::npos) << errors[0];
    }
    // Shared names off the path are fine.
    EXPECT_TRUE(load(R"({"objects": [{"name": "P", "children": [{"name": "Kid"}, {"name": "Other"}, {"name": "Other"}]},
                                      {"name": "A", "components": [{"type": "LoadProbe", "object": "P/Kid"}]}]})"))
        << allErrors();
}

// One problem must not stop the loader from looking for the rest, whether it concerns a component,
// a value, a child object or a reference.
TEST_F(SceneLoaderTest, EveryProblemOfAFileIsReported) {
    EXPECT_FALSE(load(R"({
      "objects": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "LoadProbe", "count": "x", "object": "Gone",
                                      "onUse": {"target": "A", "component": "LoadTarget", "op": "ping"}}]},
        {"name": "B", "position": "up", "children": [{"name": "C", "components": [{"type": "LoadProbe", "speed": true}]}]}
      ]
    })"));
    // The six are the unknown type, the count and the speed of the wrong kind, the position that
    // is a word, the path to "Gone", and the binding to "A", which has no `LoadTarget`.
    ASSERT_EQ(errors.size(), 6u) << allErrors();
    const std::vector<std::string> places = {"'A' (Nope)",          "'A' (LoadProbe) count", "'B' position",
                                             "'B/C' (LoadProbe) speed", "'A' (LoadProbe) object", "'A' (LoadProbe) onUse"};
    // Each place is searched for in all messages, so the order in which problems are reported is
    // left open.
    for (const std::string& place : places) {
        bool found = false;
        for (const std::string& e : errors) found = found || e.find(place) != std::string::npos;
        EXPECT_TRUE(found) << place << " in\n" << allErrors();
    }
}

// "template": "Name" builds from a copy of the template; references inside it point into each
// copy, and the rest of the scene can refer into the copies by path.
TEST_F(SceneLoaderTest, ObjectsBuiltFromTemplates) {
    // Inside the template, "Enemy/Gun" starts at the template's own root and has to follow each
    // copy, even the one renamed "E1". In Boss the same words are an ordinary scene path, and they
    // lead to the second object because it kept the name "Enemy".
    auto scene = load(R"({
      "templates": [
        {"name": "Enemy", "tag": "Enemy", "components": [{"type": "LoadProbe", "count": 3, "object": "Enemy/Gun",
           "onUse": {"target": "./Gun", "component": "LoadTarget", "op": "ping"}}],
         "children": [{"name": "Gun", "components": [{"type": "LoadTarget", "label": "gun"}]}]}
      ],
      "objects": [
        {"name": "E1", "template": "Enemy", "position": [1, 0, 0]},
        {"template": "Enemy", "position": [2, 0, 0], "components": [{"type": "LoadTarget", "label": "extra"}]},
        {"name": "Boss", "components": [{"type": "LoadProbe", "object": "E1/Gun", "target": "Enemy/Gun"}]}
      ]
    })");
    ASSERT_TRUE(scene) << allErrors();
    GameObject& e1 = must(scene->root(0));
    GameObject& e2 = must(scene->root(1));
    EXPECT_EQ(e1.name(), "E1");
    EXPECT_EQ(e2.name(), "Enemy") << "without a name the copy keeps the template's";
    EXPECT_EQ(e1.tag(), "Enemy");
    EXPECT_EQ(e2.transform().localPosition(), (Vec3{2, 0, 0}));
    // The component listed beside "template" is added to those of the copy. The Gun child has a
    // `LoadTarget` as well, and the count of 1 shows that children are not included.
    EXPECT_EQ(e2.getComponents<LoadTarget>().size(), 1u);
    EXPECT_EQ(must(e2.getComponent<LoadTarget>()).label, "extra");
    // Each copy's reference and binding must reach that copy's own gun. If both bindings led to
    // one gun, the count of heard calls would be wrong on one of the two.
    for (GameObject* e : {&e1, &e2}) {
        LoadProbe& p = must(e->getComponent<LoadProbe>());
        GameObject& gun = must(e->findChild("Gun"));
        EXPECT_EQ(p.count, 3);
        EXPECT_EQ(p.object.get(), &gun);
        p.onUse.invoke();
        EXPECT_EQ(must(gun.getComponent<LoadTarget>()).heard.size(), 1u);
    }
    LoadProbe& boss = must(must(scene->root(2)).getComponent<LoadProbe>());
    EXPECT_EQ(boss.object.get(), e1.findChild("Gun"));
    EXPECT_EQ(boss.target.get(), must(e2.findChild("Gun")).getComponent<LoadTarget>());
    // The template stays available in the scene by name but is not among its roots: indexes 0 to 2
    // were the three listed objects.
    EXPECT_TRUE(scene->findTemplate("Enemy"));
}

// --- Loading through the scene manager ---------------------------------------------------------

class SceneManagerTest : public SceneLoaderTest {
protected:
    // The directory's name holds the process id and the test's name, so tests run in parallel
    // processes do not write over each other's files. The base `SetUp` has to be called
    // explicitly, since this one replaces it.
    void SetUp() override {
        SceneLoaderTest::SetUp();
        dir = fs::path(::testing::TempDir()) /
              ("scenes-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file that already exists, which the caching test relies on. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the path is
    // returned.
    fs::path write(const std::string& file, const std::string& text) {
        fs::path path = dir / file;
        std::ofstream(path) << text;
        return path;
    }
    // Two scenes, each with two labelled roots; the first root of "First" survives loads.
    void writeBuild() {
        // The position in this list is the build index: "First" is 0, "Second" is 1 and "Broken"
        // is 2. "Broken" names a component type that does not exist, so it is listed like the
        // others but fails when loaded.
        runtime.scenes().setBuild({
            {"First", write("first.json", R"({"objects": [
                 {"name": "Keeper", "survive": true, "components": [{"type": "LoadTarget", "label": "keeper"}]},
                 {"name": "F", "components": [{"type": "LoadTarget", "label": "f"}],
                  "children": [{"name": "FChild", "components": [{"type": "LoadTarget", "label": "fchild"}]}]}]})")},
            {"Second", write("second.json", R"({"objects": [
                 {"name": "S1", "components": [{"type": "LoadTarget", "label": "s1"}]},
                 {"name": "S2", "components": [{"type": "LoadTarget", "label": "s2", "enabled": false}]}]})")},
            {"Broken", write("broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})")},
        });
    }
    // Hands over the entries and leaves `calls` empty, so each check sees only what happened since
    // the last one. Calling it without using the result discards the entries of a step that is not
    // being judged.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    fs::path dir;
};

TEST_F(SceneManagerTest, LoadsByIndexAndByNameAtTheEndOfTheFrame) {
    writeBuild();
    // Takes effect before it returns: the hooks have run and the scene is active without a frame.
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    EXPECT_EQ(take(), (std::vector<std::string>{"keeper.created", "keeper.enabled", "f.created", "f.enabled",
                                                "fchild.created", "fchild.enabled"}))
        << "roots in file order, each tree before the next root";
    EXPECT_EQ(runtime.scenes().activeScene().name(), "First");
    runtime.runFrame();
    // Drops the first frame's entries, among them the `started` calls, so that the swap below is
    // seen alone.
    take();

    runtime.scenes().loadScene("Second");
    EXPECT_TRUE(GameObject::find("F")) << "the load waits for the end of the frame";
    runtime.runFrame();
    std::vector<std::string> swap = take();
    std::erase(swap, "keeper.frame"); // the survivor just keeps running
    // "s2" is created but not enabled, because the file disables that component. No `started` or
    // `frame` entry appears for the new scene, since it comes up at the end of the frame and has
    // yet to run one.
    EXPECT_EQ(swap, (std::vector<std::string>{"f.frame", "fchild.frame", "f.disabled", "fchild.disabled", "f.destroyed",
                                              "fchild.destroyed", "s1.created", "s1.enabled", "s2.created"}))
        << "the old scene runs its frame, is disabled, then destroyed, then the new one comes";
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Second");
    EXPECT_FALSE(GameObject::find("F"));
    EXPECT_TRUE(GameObject::find("S1"));

    // The same deferred load, this time by build index. It also shows that a scene can be loaded
    // again after it was destroyed.
    runtime.scenes().loadScene(0);
    runtime.runFrame();
    EXPECT_EQ(runtime.scenes().activeScene().buildIndex(), 0);
    EXPECT_TRUE(GameObject::find("F"));
    EXPECT_FALSE(GameObject::find("S1"));
}

// A root that asks to outlive the scene while the scene is still coming up leaves the roots
// behind it in place: every one of them comes up.
class SurviveWhenCreated : public Component {
public:
    // Runs while the scene is still bringing up its roots, and takes this root out of the scene's
    // list at that moment.
    void onCreated() override { GameObject::surviveSceneLoads(&gameObject()); }
    SW_COMPONENT(SurviveWhenCreated)
};
// `SetUp` asks for the type information of the other components only, so this one is registered
// here.
SW_REGISTER_COMPONENT(SurviveWhenCreated)

TEST_F(SceneManagerTest, ARootThatSurvivesAsItComesUpSkipsNoOtherRoot) {
    // "Service" is first in the file, which is the position that matters: when it leaves, "Menu"
    // moves from index 1 to 0. A loop that simply went on to index 1 would reach "Music" and skip
    // "Menu".
    runtime.scenes().setBuild({{"Start", write("start.json", R"({"objects": [
        {"name": "Service", "components": [{"type": "SurviveWhenCreated"}]},
        {"name": "Menu", "components": [{"type": "LoadTarget", "label": "menu"}]},
        {"name": "Music", "components": [{"type": "LoadTarget", "label": "music"}]}]})")}});
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    // "Service" has no `LoadTarget` and leaves no entry, so the list holds just the two roots
    // behind it.
    EXPECT_EQ(take(), (std::vector<std::string>{"menu.created", "menu.enabled", "music.created", "music.enabled"}));
    runtime.runFrame();
    ASSERT_NE(GameObject::find("Service"), nullptr);
    // Survivors live in a scene of their own, so the object is still found by name but no longer
    // belongs to the active scene.
    EXPECT_NE(GameObject::find("Service")->scene(), &runtime.scenes().activeScene()) << "it survives";
}

TEST_F(SceneManagerTest, ASceneSwitchGoesToItsSceneAndIgnoresAnUnknownOne) {
    writeBuild();
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    // Created at run time and therefore part of the active scene. It outlives the refused load, so
    // the same component can be used for the second try, but it is not touched after the switch
    // that succeeds.
    GameObject* button = GameObject::create("ModeButton");
    auto* toSecond = button->addComponent<SceneSwitch>();
    // An unknown name ends in a log entry that mentions it, and the active scene stays.
    toSecond->sceneName = "Nowhere";
    toSecond->load();
    runtime.runFrame();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "First");
    EXPECT_TRUE(Log::contains("Nowhere"));

    toSecond->sceneName = "Second";
    toSecond->load();
    runtime.runFrame();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Second");
}

TEST_F(SceneManagerTest, ALoadDestroysTheOldSceneButKeepsSurvivors) {
    writeBuild();
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    // Handles turn false once their object is destroyed, which is what the checks after the load
    // read. A raw pointer could not tell.
    Handle<GameObject> keeper = GameObject::find("Keeper");
    Handle<GameObject> f = GameObject::find("F");
    Handle<GameObject> fchild = GameObject::find("F/FChild");
    // Not from the file, yet it belongs to the active scene and must go with it.
    GameObject* runtimeMade = GameObject::create("made at run time");
    Handle<GameObject> made = runtimeMade;
    GameObject* kept = GameObject::create("kept by code");
    GameObject* keptChild = GameObject::create("child", &kept->transform());
    keptChild->addComponent<LoadTarget>()->label = "kept";
    // Asked for on the child, but an object cannot outlive its parent's scene alone, so the root
    // "kept by code" survives along with it. The look-up by full path after the load confirms
    // both.
    GameObject::surviveSceneLoads(keptChild); // keeps its whole tree
    ASSERT_TRUE(keeper && f && fchild);
    runtime.runFrame();
    take();

    runtime.scenes().loadScene("Second");
    runtime.runFrame();
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(keeper->activeInHierarchy());
    EXPECT_FALSE(f);
    EXPECT_FALSE(fchild);
    EXPECT_FALSE(made);
    EXPECT_TRUE(GameObject::find("kept by code/child"));
    // Survivors are moved and not torn down and rebuilt, so their components must not see a
    // disable during the load.
    for (const std::string& c : take()) {
        EXPECT_NE(c, "keeper.disabled");
        EXPECT_NE(c, "kept.disabled");
    }
    // A full frame after the load, to show that the survivors are still being updated and not
    // merely still in memory.
    runtime.runFrame();
    const std::vector<std::string> next = take();
    EXPECT_NE(std::find(next.begin(), next.end(), "keeper.frame"), next.end()) << "survivors keep running";
    EXPECT_NE(std::find(next.begin(), next.end(), "kept.frame"), next.end());

    // Loading again keeps them again; the file's own survivor comes back as a second copy.
    runtime.scenes().loadScene("First");
    runtime.runFrame();
    EXPECT_TRUE(keeper);
    // Counts over all loaded scenes, because the survivors are kept apart from the active one. The
    // keeper from the first load and the one this load brought make 2.
    int keepers = 0;
    for (Scene* scene : runtime.scenes().loadedScenes())
        for (const auto& root : scene->roots()) keepers += root->name() == "Keeper";
    EXPECT_EQ(keepers, 2);
}

TEST_F(SceneManagerTest, AFailedLoadLeavesTheSceneAsItWas) {
    writeBuild();
    ASSERT_TRUE(runtime.scenes().loadNow(1));
    runtime.runFrame();
    take();
    // Clears the log so that the message found below must come from the failing load.
    Log::clear();
    runtime.scenes().loadScene("Broken");
    runtime.runFrame();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Second");
    EXPECT_TRUE(GameObject::find("S1"));
    // The old scene's frame is the only entry. The new file is therefore checked before the old
    // scene is touched, since a disable or destroy would show here.
    EXPECT_EQ(take(), (std::vector<std::string>{"s1.frame"})) << "nothing was disabled or destroyed";
    EXPECT_TRUE(Log::contains("broken.json: 'X' (Nope): unknown component type 'Nope'"));
    ASSERT_FALSE(runtime.scenes().lastErrors().empty());
    // Index 2 is "Broken" again, through the immediate call, which reports the failure in its
    // return value.
    EXPECT_FALSE(runtime.scenes().loadNow(2));

    // Unknown names and indexes are reported and change nothing.
    Log::clear();
    // A name or index outside the build is turned down at the call itself, so no load is left
    // waiting for the end of the frame.
    runtime.scenes().loadScene("Nowhere");
    runtime.scenes().loadScene(7);
    EXPECT_FALSE(runtime.scenes().loadPending());
    EXPECT_TRUE(Log::contains("no scene named 'Nowhere'"));
    EXPECT_TRUE(Log::contains("no scene with build index 7"));
    runtime.runFrame();
    EXPECT_EQ(runtime.scenes().activeScene().name(), "Second");

    // A file that cannot be read is reported by its name.
    EXPECT_FALSE(runtime.scenes().loadFile("Missing", dir / "missing.json"));
    EXPECT_TRUE(Log::contains("missing.json: cannot be read"));
}

// Objects created while a scene is being taken down go with it.
TEST_F(SceneManagerTest, ObjectsSpawnedDuringAnUnloadGoWithTheScene) {
    // Two spawners, so that objects made by one root's hooks appear while the other root is still
    // being taken down.
    runtime.scenes().setBuild({
        {"Spawning", write("spawning.json", R"({"objects": [{"name": "A", "components": [{"type": "ExitSpawner"}]},
                                                            {"name": "B", "components": [{"type": "ExitSpawner"}]}]})")},
        {"Empty", write("empty.json", R"({"objects": [{"name": "E"}]})")},
    });
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    runtime.runFrame();
    runtime.scenes().loadScene("Empty");
    runtime.runFrame();
    // Only "E" from the new file. A spawned object that slipped into the next scene would raise
    // this count, and one left elsewhere would be found by the look-ups below.
    EXPECT_EQ(runtime.scenes().activeScene().rootCount(), 1u);
    EXPECT_TRUE(GameObject::find("E"));
    EXPECT_FALSE(GameObject::find("spawned on disable"));
    EXPECT_FALSE(GameObject::find("spawned on destroy"));
}

// A file is parsed once and every later load builds from that: what the last load's objects did
// in memory never shows in the next, and a rewritten file is read again.
TEST_F(SceneManagerTest, LoadsAgainFromTheParsedFileWithTheFilesValues) {
    // Sets values of different kinds, a reference and a child, so that the changes made below have
    // something of each kind to spoil.
    const fs::path file = write("cached.json", R"({"objects": [
        {"name": "Probe", "tag": "Watched", "position": [1, 2, 3],
         "components": [{"type": "LoadProbe", "count": 4, "title": "from the file", "numbers": [1, 2],
                         "object": "Probe/Child"}],
         "children": [{"name": "Child"}]}]})");
    runtime.scenes().setBuild({{"Cached", file}});
    // Three rounds: the first builds from the file, and the later two come after the previous
    // round's objects were changed.
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(testing::Message() << "load " << load);
        ASSERT_TRUE(runtime.scenes().loadNow(0)) << allErrors();
        GameObject& probe = must(GameObject::find("Probe"));
        auto& p = must(probe.getComponent<LoadProbe>());
        EXPECT_EQ(p.count, 4);
        EXPECT_EQ(p.title, "from the file");
        EXPECT_EQ(p.numbers, (std::vector<int>{1, 2}));
        // The child was destroyed in the previous round, so the reference has to lead to the child
        // of this load.
        EXPECT_EQ(p.object.get(), GameObject::find("Probe/Child"));
        EXPECT_EQ(probe.transform().position(), (Vec3{1, 2, 3}));
        EXPECT_EQ(GameObject::findWithTag("Watched"), &probe);
        // Changed in memory, as play would.
        p.count = 99;
        p.title = "changed";
        p.numbers.push_back(3);
        probe.setTag("Other");
        probe.setName("Renamed");
        probe.transform().setPosition({9, 9, 9});
        GameObject::destroy(p.object.get());
        // Lets a frame pass over the changed objects before the next round loads the scene again.
        runtime.runFrame();
    }
    // The same length, so only the text tells the two apart.
    write("cached.json", R"({"objects": [
        {"name": "Probe", "tag": "Watched", "position": [1, 2, 3],
         "components": [{"type": "LoadProbe", "count": 5, "title": "from the file", "numbers": [1, 2],
                         "object": "Probe/Child"}],
         "children": [{"name": "Child"}]}]})");
    // The count went from 4 to 5, so a loader that went by the file's length would still give 4.
    ASSERT_TRUE(runtime.scenes().loadNow(0)) << allErrors();
    EXPECT_EQ(must(GameObject::find("Probe")).getComponent<LoadProbe>()->count, 5);

    // The earlier versions of this file were accepted, and that must not carry over to a new text
    // with a mistake in it.
    write("cached.json", R"({"objects": [{"name": "Probe", "components": [{"type": "LoadProbe", "count": "x"}]}]})");
    EXPECT_FALSE(runtime.scenes().loadNow(0)) << "a rewritten file is checked again";
    ASSERT_EQ(runtime.scenes().lastErrors().size(), 1u);
    // For a scene loaded from disk the message starts with the file's full path, in the place
    // where `loadText` puts the name it was given.
    EXPECT_TRUE(runtime.scenes().lastErrors()[0].starts_with(file.string() + ": 'Probe' (LoadProbe) count: expected an integer"))
        << runtime.scenes().lastErrors()[0];
}

// Everything a load gives, as text: objects in order with their flags, placement and
// components, and every field as inspection shows it (references as paths, assets by name).
void describeTree(const GameObject& o, std::string& out, std::size_t depth = 0) {
    // Writes one line for the object, one for each component, and then the children two spaces
    // further in. Two scenes can then be compared as strings, and a failure shows the line that
    // differs.
    const Transform& t = o.transform();
    out += std::string(depth * 2, ' ') + o.name() + " tag=" + o.tag() + (o.activeSelf() ? "" : " inactive") + " at " +
           fieldText(t.localPosition()) + fieldText(t.localRotation()) + fieldText(t.localScale()) + "\n";
    for (const auto& c : o.components()) {
        out += std::string(depth * 2 + 2, ' ') + c->type().name + (c->enabled() ? "" : " disabled") + ":";
        // `self` takes a component that is not const, while the tree is const here. The cast is
        // harmless because the fields are only read through the pointer.
        const void* self = c->type().self(const_cast<Component&>(*c));
        // A field type may come without a `show` function. Such a field is written as its name and
        // an empty value instead of calling an empty function.
        for (const FieldInfo& f : c->type().fields) out += " " + f.name + "=" + (f.show ? f.show(self) : "");
        out += "\n";
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) describeTree(*o.child(i), out, depth + 1);
}

std::string describeScene(const Scene& scene) {
    std::string out;
    // Templates are not among the roots, so they need a pass of their own or a difference in them
    // would go unseen.
    for (const auto& [name, tree] : scene.templates()) {
        out += "template ";
        describeTree(*tree, out);
    }
    for (const auto& root : scene.roots()) describeTree(*root, out);
    // Which roots are to survive is kept by the scene and not in the objects' own text, so it is
    // listed separately.
    for (const GameObject* survivor : scene.survivors()) out += "survives " + survivor->name() + "\n";
    const SceneLighting& l = scene.lighting();
    out += "lighting " + fieldText(l.ambient) + "\n";
    return out;
}

// Templates, references across roots and into a template's copy, bindings, an inactive tree, a
// disabled component, a survivor, the scene's own texture and material, and lighting.
const char* copiedSceneText = R"({
  "assets": {"textures": ["Stripes"], "materials": [{"name": "Paint", "color": [1, 0, 0], "texture": "Stripes"}]},
  "lighting": {"ambient": [0.25, 0.5, 0.75]},
  "templates": [
    {"name": "Enemy", "tag": "Enemy", "components": [{"type": "LoadProbe", "count": 3, "object": "Enemy/Gun",
       "onUse": {"target": "./Gun", "component": "LoadTarget", "op": "ping"}}],
     "children": [{"name": "Gun", "components": [{"type": "LoadTarget", "label": "gun"}]}]}
  ],
  "objects": [
    {"name": "Keeper", "survive": true, "components": [{"type": "LoadTarget", "label": "keeper"}]},
    {"name": "Hidden", "active": false, "rotation": [0, 90, 0],
     "children": [{"name": "Inner", "scale": [2, 2, 2], "components": [
       {"type": "LoadLook", "material": "Paint"}, {"type": "LoadTarget", "label": "inner", "enabled": false}]}]},
    {"name": "E1", "template": "Enemy", "position": [1, 0, 0]},
    {"name": "Boss", "tag": "Boss", "components": [{"type": "LoadProbe", "count": 8, "title": "boss", "numbers": [4, 5],
       "mark": {"value": 2, "at": "E1"}, "object": "Hidden/Inner", "place": "E1/Gun", "target": "E1/Gun",
       "onUse": {"target": "Hidden/Inner", "component": "LoadTarget", "op": "setCount", "arg": 6},
       "actions": [{"target": "E1/Gun", "component": "LoadTarget", "op": "ping"}],
       "onValue": {"target": "Boss", "component": "LoadTarget", "op": "setSpeed"}},
      {"type": "LoadTarget", "label": "boss"}]}
  ]
})";

// Takes one text along two routes, built directly from the text and copied from the compiled form
// of the file, and requires the same description from both.
TEST_F(SceneManagerTest, ALoadOfTheCompiledFileGivesWhatABuildOfTheFileGives) {
    const fs::path file = write("copied.json", copiedSceneText);
    const std::unique_ptr<Scene> built = load(copiedSceneText);
    ASSERT_TRUE(built) << allErrors();
    const std::shared_ptr<const Scene> compiled = SceneLoader::compiled(file, nullptr, errors);
    ASSERT_TRUE(compiled) << allErrors();
    // Loads twice from the same compiled scene, so a first copy that altered its source would show
    // in the second.
    for (int copy = 0; copy < 2; ++copy) {
        const std::unique_ptr<Scene> loaded = SceneLoader::load("test", 0, file, nullptr, errors);
        ASSERT_TRUE(loaded) << allErrors();
        EXPECT_EQ(describeScene(*loaded), describeScene(*built));
        EXPECT_EQ(must(loaded->root(0)).name(), "Keeper");
        ASSERT_EQ(loaded->survivors().size(), 1u);
        // The list of survivors holds pointers, and in a copy they must lead to the copy's own
        // roots, not to those of the compiled scene.
        EXPECT_EQ(loaded->survivors()[0], loaded->root(0));
    }
    // Compares the pointers themselves: asking again has to return the very same scene and not an
    // equal one.
    EXPECT_EQ(SceneLoader::compiled(file, nullptr, errors), compiled) << "an unchanged file is compiled once";
}

// What play does to one load's objects and assets never reaches the next: every reference of a
// load points into that load, never into the compiled scene it was copied from.
TEST_F(SceneManagerTest, ALoadChangedInMemoryLeavesTheNextLoadAsTheFileSaysIt) {
    const fs::path file = write("copied.json", copiedSceneText);
    runtime.scenes().setBuild({{"Copied", file}});
    ASSERT_TRUE(runtime.scenes().loadNow(0)) << allErrors();
    // Fetched with the same shared assets the manager loads with. It serves below as the thing the
    // loads must be distinct from.
    const std::shared_ptr<const Scene> compiled = SceneLoader::compiled(file, &runtime.scenes().sharedAssets(), errors);
    ASSERT_TRUE(compiled) << allErrors();
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(testing::Message() << "load " << load);
        // The first round examines the load made above; the later rounds make their own, after the
        // previous round changed what it could.
        if (load > 0) {
            ASSERT_TRUE(runtime.scenes().loadNow(0)) << allErrors();
        }
        Scene& scene = runtime.scenes().activeScene();
        // Tells whether something a handle points at belongs to this load. It finds the game
        // object behind an object, a component or a transform, climbs to the root and compares
        // that root's scene. A null handle passes through the casts as null and gives false.
        auto inScene = [&](const Object* o) {
            const GameObject* object = dynamic_cast<const GameObject*>(o);
            if (!object)
                if (const auto* c = dynamic_cast<const Component*>(o)) object = &c->gameObject();
            if (!object)
                if (const auto* t = dynamic_cast<const Transform*>(o)) object = &t->gameObject();
            while (object && object->parent()) object = object->parent();
            return object && object->scene() == &scene;
        };
        // The file lists four objects. "Keeper" left for the survivors, so Hidden, E1 and Boss
        // remain.
        ASSERT_EQ(scene.rootCount(), 3u) << "the keeper moved to the survivors";
        GameObject& hidden = must(scene.find("Hidden"));
        GameObject& inner = must(scene.find("Hidden/Inner"));
        GameObject& e1 = must(scene.find("E1"));
        GameObject& gun = must(scene.find("E1/Gun"));
        GameObject& boss = must(scene.find("Boss"));
        // The second loaded scene is the one that holds the survivors, behind the active scene at
        // index 0.
        const Scene& kept = *runtime.scenes().loadedScenes()[1];
        // The count grows with the rounds, 1, 2 and then 3, because the keepers of earlier loads
        // are still there. The last root is the newest.
        EXPECT_EQ(kept.rootCount(), static_cast<std::size_t>(load + 1)) << "every load brings its own keeper";
        EXPECT_TRUE(must(kept.root(kept.rootCount() - 1)).activeInHierarchy());

        // The previous round switched this object on, so the check fails if that reached the
        // compiled scene.
        EXPECT_FALSE(hidden.activeSelf());
        // "Inner" is not switched off itself; it is inactive because its parent is.
        EXPECT_FALSE(inner.activeInHierarchy());
        EXPECT_FALSE(must(inner.getComponent<LoadTarget>()).enabled());
        EXPECT_TRUE(boss.activeInHierarchy());
        EXPECT_EQ(GameObject::findWithTag("Boss"), &boss);

        LoadProbe& probe = must(boss.getComponent<LoadProbe>());
        // The file does not mention `flag` or `offset`, so these must be back at their defaults
        // although the previous round set both.
        EXPECT_FALSE(probe.flag);
        EXPECT_EQ(probe.count, 8);
        EXPECT_EQ(probe.offset, (Vec3{}));
        EXPECT_EQ(probe.title, "boss");
        EXPECT_EQ(probe.numbers, (std::vector<int>{4, 5}));
        EXPECT_EQ(probe.mark.value, 2);
        EXPECT_EQ(probe.object.get(), &inner);
        EXPECT_EQ(probe.place.get(), &gun.transform());
        EXPECT_EQ(probe.target.get(), gun.getComponent<LoadTarget>());
        EXPECT_EQ(probe.mark.at.get(), &e1);
        EXPECT_EQ(must(e1.getComponent<LoadProbe>()).object.get(), &gun);
        // One handle of each kind a component can hold: plain fields, one inside a record, and the
        // targets of a single binding, a listed one and a value binding.
        for (const Object* target : {static_cast<const Object*>(probe.object.get()),
                                     static_cast<const Object*>(probe.place.get()),
                                     static_cast<const Object*>(probe.target.get()),
                                     static_cast<const Object*>(probe.mark.at.get()),
                                     static_cast<const Object*>(probe.onUse.target.get()),
                                     static_cast<const Object*>(probe.actions.at(0).target.get()),
                                     static_cast<const Object*>(probe.onValue.target.get())})
            EXPECT_TRUE(inScene(target));
        // Comparing `heard` on three objects shows where the bindings arrive. "Inner" is inactive
        // and its component disabled, and the operation is called on it regardless.
        probe.onUse.invoke();
        invokeAll(probe.actions);
        probe.onValue.invoke(1.5f);
        EXPECT_EQ(must(inner.getComponent<LoadTarget>()).heard, (std::vector<std::string>{"count 6"}));
        EXPECT_EQ(must(gun.getComponent<LoadTarget>()).heard, (std::vector<std::string>{"ping"}));
        EXPECT_EQ(must(boss.getComponent<LoadTarget>()).heard.size(), 1u);

        // The scene's own assets are this load's, as the file gives them.
        const std::shared_ptr<Material>& paint = must(inner.getComponent<LoadLook>()).material;
        ASSERT_TRUE(paint);
        // The file gives three numbers, so alpha is 1. The previous round had painted its own
        // material blue.
        EXPECT_EQ(paint->color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(paint->mainTextureOffset, (Vec2{}));
        // Checked by address: the component must wear the same material object that this load's
        // library holds, and one different from the compiled scene's.
        EXPECT_EQ(paint, scene.assets().find(Material::assetKind, "Paint"));
        EXPECT_NE(paint, compiled->assets().find(Material::assetKind, "Paint"));
        // The material's texture is a reference from one asset to another, so it has to be
        // redirected to this load's copy as well.
        EXPECT_EQ(paint->mainTexture, scene.assets().find(Texture::assetKind, "Stripes"));
        EXPECT_NE(paint->mainTexture, compiled->assets().find(Texture::assetKind, "Stripes"));

        // A copy of the scene's template refers into itself.
        const GameObject& enemy = must(scene.findTemplate("Enemy"));
        // Templates are copied for each load too, so spawning from one does not go through the
        // compiled scene's objects.
        EXPECT_NE(&enemy, compiled->findTemplate("Enemy"));
        GameObject& spawned = must(GameObject::instantiate(enemy));
        EXPECT_EQ(must(spawned.getComponent<LoadProbe>()).object.get(), spawned.findChild("Gun"));

        // Play changes everything it can.
        probe.flag = true;
        // From here on the values the checks above read are overwritten, so that anything shared
        // with the compiled scene would fail in the next round.
        probe.count = 99;
        probe.offset = {1, 2, 3};
        probe.title = "changed";
        probe.numbers.clear();
        probe.mark = {7, &boss};
        probe.object = &boss;
        probe.place = &boss.transform();
        // `paint` is a reference to the component's own pointer and turns null when that is
        // cleared, so the material has to be changed before that line.
        paint->color = {0, 0, 1, 1};
        paint->mainTextureOffset = {0.5f, 0};
        must(inner.getComponent<LoadLook>()).material = nullptr; // `paint` named it: not read again below
        boss.setName("Renamed");
        hidden.setActive(true);
        GameObject::destroy(&e1);
        GameObject::destroy(&spawned);
        // Runs a frame on the changed scene before the next round replaces it.
        runtime.runFrame();
    }
}

} // namespace
} // namespace sw
