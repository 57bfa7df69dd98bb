// Scenes cooked at build time: read back, each gives the compiled scene its text gives; a cooked
// file is used only while it matches its scene's text, and a corrupt one falls back to the text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/animation/animator_controller.h"
#include "engine/audio/sound_description.h"
#include "engine/component.h"
#include "engine/cooked_scene.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "tests/cooked/cooked_support.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Checks the binary form of scenes against the text form by building both and walking them side by
// side. Two tests round-trip a scene in memory through bytesOf and fromBytes and compare the
// results; the load tests write a cooked file into a per-process temporary folder, alter it or its
// source, and watch which form SceneLoader::load picks. The cooked directory, the parsed files and
// the log are static state that outlives a test, so the fixture resets them around each one. The
// directory has to be set and old parses forgotten before a load can show what is on disk.
bool sameBits(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

// Walks two trees side by side, reporting the first difference with its path.
void expectSameTree(const GameObject& text, const GameObject& cooked) {
    // The path is pushed as a trace at each level of the recursion, so a failure deep down lists
    // its ancestors too. A failed ASSERT leaves only this call: the caller goes on to the next
    // sibling, which still gets compared.
    const std::string path = text.path();
    SCOPED_TRACE(path);
    ASSERT_EQ(text.name(), cooked.name());
    EXPECT_EQ(text.tag(), cooked.tag());
    EXPECT_EQ(text.activeSelf(), cooked.activeSelf());
    const Vec3 p = text.transform().localPosition(), q = cooked.transform().localPosition();
    const Quat r = text.transform().localRotation(), s = cooked.transform().localRotation();
    const Vec3 a = text.transform().localScale(), b = cooked.transform().localScale();
    // Bits rather than ==, so 0.0 and -0.0 count as different and a NaN equals the same NaN.
    EXPECT_TRUE(sameBits(&p, &q, sizeof p) && sameBits(&r, &s, sizeof r) && sameBits(&a, &b, sizeof a));
    // Asserted before the loop, which indexes both lists with one counter.
    ASSERT_EQ(text.components().size(), cooked.components().size());
    for (std::size_t i = 0; i < text.components().size(); ++i) {
        const Component& c = *text.components()[i];
        const Component& d = *cooked.components()[i];
        // Types are compared by address. They must agree before the fields are read, because the
        // loop below applies the field list of c's type to both objects.
        ASSERT_EQ(&c.type(), &d.type());
        EXPECT_EQ(c.enabled(), d.enabled());
        // self takes a mutable component, hence the const_cast; the pointers it returns are what
        // each field's show reads from.
        void* self = c.type().self(const_cast<Component&>(c));
        void* other = d.type().self(const_cast<Component&>(d));
        for (const FieldInfo& f : c.type().fields) {
            // A field without a show function has nothing to compare here; the second cooking in
            // expectCookedReadsAsText is what covers it.
            if (!f.show) continue;
            EXPECT_EQ(f.show(self), f.show(other)) << c.type().name << "." << f.name;
        }
    }
    // Equal counts first, since the recursion pairs children by index and so also checks their
    // order.
    ASSERT_EQ(text.childCount(), cooked.childCount());
    for (std::size_t i = 0; i < text.childCount(); ++i) expectSameTree(*text.child(i), *cooked.child(i));
}

// Lists the scene's own assets only. Assets they refer to appear by name, with whether the scene's
// library finds that same asset under it.
std::vector<std::string> assetsOf(const Scene& scene) { return contentOf(scene.assets()); }

// Each pair of lists has its sizes asserted before it is walked, so a missing entry stops the
// comparison instead of reading past the shorter list.
void expectSameScene(const Scene& text, const Scene& cooked) {
    EXPECT_EQ(assetsOf(text), assetsOf(cooked));
    const SceneLighting& l = text.lighting();
    const SceneLighting& m = cooked.lighting();
    // Compares the whole object representation, so any padding between the fields would count as
    // well.
    EXPECT_TRUE(sameBits(&l, &m, sizeof l));
    ASSERT_EQ(text.templates().size(), cooked.templates().size());
    // Both iterators advance together but only t is tested against its end, which relies on the
    // equal sizes asserted above.
    for (auto t = text.templates().begin(), c = cooked.templates().begin(); t != text.templates().end(); ++t, ++c)
        expectSameTree(*t->second, *c->second);
    ASSERT_EQ(text.roots().size(), cooked.roots().size());
    for (std::size_t i = 0; i < text.roots().size(); ++i) expectSameTree(*text.roots()[i], *cooked.roots()[i]);
    // Survivors are matched by path and order alone, not walked as trees.
    ASSERT_EQ(text.survivors().size(), cooked.survivors().size());
    for (std::size_t i = 0; i < text.survivors().size(); ++i)
        EXPECT_EQ(text.survivors()[i]->path(), cooked.survivors()[i]->path());
    // Both builds keep the copy's sizes, so no copy of either walks the trees to count them.
    EXPECT_EQ(text.builtComponents(), cooked.builtComponents());
    EXPECT_NE(cooked.builtSlots(), 0u);
}

class CookedSceneTest : public ::testing::Test {
protected:
    // Runs after the members are built, so dir already has its value. Clearing the log here is
    // what lets a test expect it to be empty later.
    CookedSceneTest() {
        Log::setEcho(false);
        Log::clear();
        fs::create_directories(dir);
        SceneLoader::forgetParsedFiles();
    }
    ~CookedSceneTest() override {
        // The cooked directory is static, so without this a later test would go on looking in the
        // folder removed below.
        CookedScene::setDirectory({});
        SceneLoader::forgetParsedFiles();
        fs::remove_all(dir);
    }

    // `text` written as a scene file and cooked into the test's folder.
    fs::path cookedScene(const std::string& text, const char* name = "small.scene.json") {
        const fs::path file = dir / name;
        writeText(file, text);
        std::vector<std::string> errors;
        // Cooked without a shared library, as load reads it, so the text may name only assets the
        // scene itself declares.
        EXPECT_TRUE(CookedScene::cook(file, CookedScene::fileFor(file, dir), nullptr, errors))
            << (errors.empty() ? "" : errors.front());
        // Cooking may leave the parsed text behind; forgetting it makes the next load start from
        // the files on disk, which the tests change in between.
        SceneLoader::forgetParsedFiles();
        return file;
    }
    std::unique_ptr<Scene> load(const fs::path& file) {
        std::vector<std::string> errors;
        std::unique_ptr<Scene> scene = SceneLoader::load("Small", 0, file, nullptr, errors);
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return scene;
    }

    Runtime runtime;
    // The process id keeps test processes running at the same time apart. Tests within one process
    // reuse the name, each creating the folder and removing it again.
    const fs::path dir = fs::temp_directory_path() / ("cooked_scene_test_" + std::to_string(::getpid()));
};

// Objects, a template, a survivor, references, a binding, assets of the scene's own of every
// kind (naming each other) and scenery placements.
const char* const smallScene = R"({
  "assets": {
    "textures": ["Plain", {"name": "Road", "pattern": "checker", "colors": [[0.3, 0.3, 0.32], [0.38, 0.38, 0.4]], "tiles": [5, 5], "seed": 3}],
    "materials": [{"name": "Red", "color": [1, 0, 0]}, {"name": "Lamp", "color": [1, 1, 0.8], "texture": "Road", "emission": [1, 0.9, 0.5]}],
    "controllers": ["Walk"],
    "meshes": [{"name": "Wheel", "primitive": "cylinder", "size": [0.7, 0.25, 0.7]}],
    "models": [{"name": "Cart", "parts": [{"primitive": "wedge", "size": [0.9, 0.8, 0.55], "position": [0, 0.3, 0]},
                                          {"mesh": "Wheel", "position": [0.5, 0, 0], "rotation": [0, 0, 90], "material": "Lamp"}]}],
    "audio": ["beep", {"name": "click", "length": 0.2, "sound": {"gain": 0.5, "layers": [
                {"wave": "noise", "duration": 0.005, "filter": {"type": "lowpass", "cutoff": 900}}, {"wave": "saw", "frequency": 220}]}},
              {"name": "Tune", "length": 4, "music": {"tempo": 100, "voices": [{"wave": "square", "notes": "C3 . G2 ."}]}}],
    "animations": [{"name": "Open", "length": 1.5, "loop": true,
                    "moments": [{"time": 1.0, "op": "transformDone", "arg": 1}, {"time": 0.5, "op": "say", "arg": "hi"},
                                {"time": 0.7, "op": "go", "arg": 0.25}, {"time": 0.8, "op": "flag", "arg": true}, {"time": 0.9, "op": "none"}],
                    "curves": [{"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 3, 0]}]},
                               {"path": "Lid", "property": "active", "keys": [{"time": 0.5, "value": false}]}]}]
  },
  "lighting": {"ambient": [0.25, 0.5, 0.75]},
  "templates": [{"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 3, 4]}]}],
  "objects": [
    {"name": "Keeper", "survive": true, "tag": "Keep", "position": [1.5, -2, 0.1], "rotation": [10, 20, 30]},
    {"name": "Box", "template": "Crate", "scale": [2, 2, 2], "active": false,
     "components": [{"type": "MeshRenderer", "material": "Red", "enabled": false}, {"type": "AudioSource"}],
     "children": [{"name": "Lid", "components": [{"type": "Button",
                   "onClick": [{"target": "Box", "component": "AudioSource", "op": "setVolume", "arg": 0.5}]}]}]},
    {"name": "Scenery", "components": [{"type": "StaticScenery", "groups": [{"material": "Red", "placements": [[1, 2, 3], [4, 5, 6, 0, 90, 0, 1, 2, 1]]}]}]}
  ]
})";

// The scene file `file` read from its cooked bytes gives what its text compiles to.
void expectCookedReadsAsText(const fs::path& file, const AssetLibrary* shared) {
    SCOPED_TRACE(file.filename().string());
    std::vector<std::string> errors;
    const std::shared_ptr<const Scene> text = SceneLoader::compiled(file, shared, errors);
    ASSERT_TRUE(text) << errors.front();
    std::string why;
    // The same source text goes into the cooked bytes and into the read, so the two match and the
    // read is not turned down as belonging to another text.
    const std::string source = textOf(file);
    const std::string bytes = CookedScene::bytesOf(*text, source, file.string(), why);
    ASSERT_FALSE(bytes.empty()) << why;
    const std::unique_ptr<Scene> cooked = CookedScene::fromBytes(bytes, file.string(), source, shared, why);
    ASSERT_TRUE(cooked) << why;
    expectSameScene(*text, *cooked);
    // Cooked again, it gives the same bytes: the places of references, bound operations and
    // every field's bits agree too.
    EXPECT_EQ(bytes, CookedScene::bytesOf(*cooked, source, file.string(), why));
}

TEST_F(CookedSceneTest, EverySceneFileReadsFromItsCookedFormAsItsTextBuildsIt) {
    // Comes first because the scenes below are compiled against the shared assets of this build.
    ASSERT_TRUE(runtime.scenes().readBuild(STEELWING_SCENES_DIR));
    int scenes = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(STEELWING_SCENES_DIR)) {
        if (!entry.path().string().ends_with(".scene.json")) continue;
        expectCookedReadsAsText(entry.path(), &runtime.scenes().sharedAssets());
        ++scenes;
    }
    // A lower bound, so that a wrong or empty folder cannot pass by comparing nothing.
    EXPECT_GE(scenes, 6);
}

// Every kind of asset, with what the game's scenes may not hold (music, every kind of argument).
TEST_F(CookedSceneTest, TheSmallSceneReadsFromItsCookedFormAsItsTextBuildsIt) {
    // Only the text is written: the cooked bytes stay in memory in expectCookedReadsAsText.
    const fs::path file = dir / "small.scene.json";
    writeText(file, smallScene);
    expectCookedReadsAsText(file, nullptr);
}

TEST_F(CookedSceneTest, AMatchingCookedFileIsWhatTheLoadReads) {
    const fs::path file = cookedScene(smallScene);
    // The cooked file renamed its object (and sealed again): only a load of it shows the new name.
    std::string bytes = textOf(CookedScene::fileFor(file, dir));
    // Searches the raw bytes, which works because names are stored as plain characters.
    const std::size_t at = bytes.find("Keeper");
    ASSERT_NE(at, std::string::npos);
    // The new name has the same six characters, so no stored length or later position in the file
    // changes.
    bytes.replace(at, 6, "Kept!!");
    // The seal must be made again after the edit, or the load would reject the file and show
    // "Keeper" from the text.
    CookedScene::seal(bytes);
    writeText(CookedScene::fileFor(file, dir), bytes);
    CookedScene::setDirectory(dir);
    const std::unique_ptr<Scene> scene = load(file);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->roots()[0]->name(), "Kept!!");
    ASSERT_EQ(scene->survivors().size(), 1u);
    EXPECT_EQ(scene->survivors()[0]->name(), "Kept!!");
    EXPECT_TRUE(Log::lines().empty());
}

// The cooked file keeps x = 1.5 while the text moves on to 7.5, so the position read tells which
// of the two was used. 7.5 is exact in a float, which allows the plain comparison.
TEST_F(CookedSceneTest, ACookedFileOfAnEarlierTextIsNotUsed) {
    const fs::path file = cookedScene(smallScene);
    std::string changed = smallScene;
    // Fourteen characters replace fourteen, so only the content differs and not the text's length.
    changed.replace(changed.find("[1.5, -2, 0.1]"), 14, "[7.5, -2, 0.1]");
    writeText(file, changed);
    CookedScene::setDirectory(dir);
    const std::unique_ptr<Scene> scene = load(file);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->roots()[0]->transform().localPosition().x, 7.5f);
    EXPECT_TRUE(Log::lines().empty()); // a stale file is no fault
}

TEST_F(CookedSceneTest, ASceneWithProblemsIsNotCookedAndLeavesNoCookedFile) {
    const fs::path file = dir / "bad.scene.json";
    writeText(file, R"({"objects": [{"name": "A", "components": [{"type": "NoSuchType"}]}]})");
    // An old cooked file is put in place first, so the last check shows that a failed cook removes
    // it, not merely that none was written.
    writeText(CookedScene::fileFor(file, dir), "old");
    std::vector<std::string> errors;
    EXPECT_FALSE(CookedScene::cook(file, CookedScene::fileFor(file, dir), nullptr, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown component type 'NoSuchType'"), std::string::npos);
    EXPECT_FALSE(fs::exists(CookedScene::fileFor(file, dir)));
}

// The bytes of a cooked file changed, and what the load must report of it (nothing: a cooked file
// of something else).
struct Corruption {
    // Shown as the trace of a failing case.
    const char* name;
    std::function<void(std::string&)> change;
    // True expects exactly one error line, false expects none. The scene must come from the text
    // either way.
    bool reported;
};

// XOR with a nonzero value changes the byte whatever it held: 0x00 becomes 0x5a and 0x41 becomes
// 0x1b. The position must lie inside the string.
void flip(std::string& bytes, std::size_t at) { bytes[at] = static_cast<char>(bytes[at] ^ 0x5a); }

// Where the body starts: after the magic, the version, the build-id and four 64-bit numbers.
std::size_t bodyAt() { return 8 + 4 + 4 + CookedScene::executableIdentity().size() + 32; }

// Overwrites four bytes in the machine's own byte order and seals again, so the count itself has
// to be caught and not a broken seal.
void setCount(std::string& bytes, std::size_t at, uint32_t count) {
    std::memcpy(bytes.data() + at, &count, 4);
    CookedScene::seal(bytes);
}

TEST_F(CookedSceneTest, ACorruptCookedFileFallsBackToTheTextWithOneLineNamingIt) {
    // The cases go from the front of the file to its end. "Cut in the body" keeps half of the
    // body: with a header of 80 bytes and a file of 1080, 540 + 40 = 580 bytes remain, 500 of them
    // body. Offset 8 is the version, 16 the first byte of the build-id, and bodyAt() - 24 and - 16
    // are the second and third of the four 64-bit numbers. The last cases but for the plain flips
    // are sealed again, so they get past the seal and reach the checks on the body's content.
    const std::vector<Corruption> corruptions = {
        {"empty", [](std::string& b) { b.clear(); }, true},
        {"cut in the magic", [](std::string& b) { b.resize(5); }, true},
        {"cut after the magic", [](std::string& b) { b.resize(8); }, true},
        {"cut in the build-id", [](std::string& b) { b.resize(20); }, true},
        {"cut in the header", [](std::string& b) { b.resize(bodyAt() - 4); }, true},
        {"cut at the body", [](std::string& b) { b.resize(bodyAt()); }, true},
        {"cut in the body", [](std::string& b) { b.resize(b.size() / 2 + bodyAt() / 2); }, true},
        {"last byte gone", [](std::string& b) { b.pop_back(); }, true},
        {"magic flipped", [](std::string& b) { flip(b, 0); }, true},
        {"version flipped", [](std::string& b) { flip(b, 8); }, false},
        {"build-id flipped", [](std::string& b) { flip(b, 16); }, false},
        {"source hash flipped", [](std::string& b) { flip(b, bodyAt() - 24); }, false},
        {"body size flipped", [](std::string& b) { flip(b, bodyAt() - 16); }, true},
        {"body byte flipped", [](std::string& b) { flip(b, b.size() - 3); }, true},
        {"texture count too large", [](std::string& b) { setCount(b, bodyAt(), 0xfffffff0u); }, true},
        {"sealed body cut", [](std::string& b) { b.resize(b.size() - 5); CookedScene::seal(b); }, true},
        {"sealed body grown", [](std::string& b) { b += "xx"; CookedScene::seal(b); }, true},
    };
    const fs::path file = cookedScene(smallScene);
    const fs::path cookedFile = CookedScene::fileFor(file, dir);
    // Each case damages a fresh copy of these bytes, so no damage carries over to the next.
    const std::string good = textOf(cookedFile);
    CookedScene::setDirectory(dir);
    for (const Corruption& c : corruptions) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.change(bytes);
        writeText(cookedFile, bytes);
        // Without this the load could answer from the previous case's scene and never open the
        // damaged file.
        SceneLoader::forgetParsedFiles();
        // The line count below is for this case alone.
        Log::clear();
        const std::unique_ptr<Scene> scene = load(file);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->roots()[0]->name(), "Keeper");
        // Three components: the BoxCollider from the Crate template, then the MeshRenderer and
        // AudioSource of the object itself.
        EXPECT_EQ(scene->roots()[1]->components().size(), 3u);
        if (c.reported) {
            // Asserted, because the next checks index the first line.
            ASSERT_EQ(Log::lines().size(), 1u);
            EXPECT_EQ(Log::lines()[0].level, LogLevel::error);
            EXPECT_TRUE(Log::lines()[0].text.starts_with(cookedFile.string() + ": not used, read from the scene's text instead: "))
                << Log::lines()[0].text;
        } else {
            EXPECT_TRUE(Log::lines().empty()) << Log::lines()[0].text;
        }
    }
}

// Every byte of the body changed in turn, and the body sealed again so that only the reader's own
// checks stand between it and the change: none crashes or leaves anything behind.
TEST_F(CookedSceneTest, AnyByteOfTheBodyChangedReadsSafely) {
    // The cooked file is only a source of good bytes here: each altered copy is read straight from
    // memory, without the loader or its fallback.
    const fs::path file = cookedScene(smallScene);
    const std::string good = textOf(CookedScene::fileFor(file, dir));
    const std::string source = textOf(file);
    int rejected = 0;
    // Starts at the body, since the header's own fields are covered by the corruption cases.
    for (std::size_t at = bodyAt(); at < good.size(); ++at) {
        // The lowest bit, the highest bit, then all eight: a byte 0x05 becomes 0x04, 0x85 and
        // 0xfa. That gives values just beside the right one as well as far from it.
        for (const unsigned change : {0x01u, 0x80u, 0xffu}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ change);
            CookedScene::seal(bytes);
            std::string why;
            const std::unique_ptr<Scene> scene = CookedScene::fromBytes(bytes, file.string(), source, nullptr, why);
            // A change may still read as a valid scene, for instance one in a number's bits. What
            // must hold is that a reason is given exactly when no scene is.
            EXPECT_EQ(scene == nullptr, !why.empty());
            rejected += scene == nullptr;
        }
    }
    // Shows that the reader's checks were reached at all; a loop that accepted every change would
    // otherwise pass.
    EXPECT_GT(rejected, 0);
}

} // namespace
} // namespace sw
