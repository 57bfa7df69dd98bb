// The build's shared asset files cooked at build time: read back, each adds to the library what
// its text adds, to every number's bit; a cooked file is used only while it matches its text and
// the texts before it, and a corrupt one falls back to the text.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/cooked_asset_file.h"
#include "engine/cooked_scene.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"
#include "engine/scene_manager.h"
#include "tests/cooked/cooked_support.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

std::vector<CookedSource> sourcesOf(const std::vector<fs::path>& files) {
    std::vector<CookedSource> sources;
    for (const fs::path& file : files) sources.push_back(CookedSource::of(textOf(file)));
    return sources;
}

// Three shared files, each naming assets of the ones before it: the second replaces a texture
// of the first (so a material of the first keeps the one it named), its models name materials
// of both, the third builds a model of a model.
const char* const firstFile = R"({
  "textures": ["Plain", "Stone", {"name": "Road", "pattern": "checker", "colors": [[0.3, 0.3, 0.32], [0.38, 0.38, 0.4]], "tiles": [5, 5], "seed": 3}],
  "materials": [{"name": "Red", "color": [1, 0, 0]}, {"name": "Lamp", "color": [1, 1, 0.8], "texture": "Road", "emission": [1, 0.9, 0.5]}],
  "controllers": ["Walk"],
  "audio": ["beep", {"name": "click", "length": 0.2, "sound": {"gain": 0.5, "layers": [
             {"wave": "noise", "duration": 0.005, "filter": {"type": "lowpass", "cutoff": 900}}, {"wave": "saw", "frequency": 220}]}}]
})";
const char* const secondFile = R"({
  "textures": [{"name": "Road", "pattern": "stripes", "colors": [[0.9, 0.9, 0.9], [0.1, 0.1, 0.1]], "tiles": [6, 1]}],
  "materials": [{"name": "Blue", "color": [0, 0, 1], "texture": "Stone"}],
  "meshes": [{"name": "Wheel", "primitive": "cylinder", "size": [0.7, 0.25, 0.7]}],
  "models": [{"name": "Cart", "parts": [{"primitive": "wedge", "size": [0.9, 0.8, 0.55], "position": [0, 0.3, 0], "material": "Blue"},
                                        {"mesh": "Wheel", "position": [0.5, 0, 0], "rotation": [0, 0, 90], "material": "Lamp"}]}],
  "animations": [{"name": "Open", "length": 1.5, "loop": true,
                  "moments": [{"time": 1.0, "op": "transformDone", "arg": 1}, {"time": 0.5, "op": "say", "arg": "hi"}],
                  "curves": [{"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 3, 0]}]}]}]
})";
const char* const thirdFile = R"({
  "models": [{"name": "Train", "parts": [{"mesh": "Cart"}, {"mesh": "Cart", "position": [0, 0, 2], "scale": [1, 1, 0.5]}]}],
  "audio": [{"name": "Tune", "length": 4, "music": {"tempo": 100, "voices": [{"wave": "square", "notes": "C3 . G2 ."}]}}]
})";

// What one read of a build's shared assets gave: its result, its log and every asset's content.
struct SharedRead {
    bool read = false;
    std::vector<std::string> log;
    std::vector<std::string> assets;
};

class CookedAssetFileTest : public ::testing::Test {
protected:
    CookedAssetFileTest() {
        Log::setEcho(false);
        Log::clear();
        fs::create_directories(dir);
        writeText(dir / "build.json", R"({"scenes": [], "assets": ["first.json", "second.json", "third.json"]})");
        writeText(dir / "first.json", firstFile);
        writeText(dir / "second.json", secondFile);
        writeText(dir / "third.json", thirdFile);
    }
    ~CookedAssetFileTest() override {
        CookedScene::setDirectory({});
        fs::remove_all(dir);
    }

    // Every shared file of `dataDir` cooked into the test's folder.
    void cookAll(const fs::path& dataDir) {
        const std::vector<fs::path> files = CookedAssetFile::filesOfBuild(dataDir);
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::vector<std::string> errors;
            EXPECT_TRUE(CookedAssetFile::cook(files, i, cookedFor(files[i]), errors)) << (errors.empty() ? "" : errors.front());
        }
    }
    fs::path cookedFor(const fs::path& file) const { return CookedScene::fileFor(file, dir); }

    // The build's shared assets read as a start reads them, with cooked files from `cooked`.
    SharedRead readBuild(const fs::path& dataDir, const fs::path& cooked) {
        CookedScene::setDirectory(cooked);
        Log::clear();
        SharedRead out;
        SceneManager scenes;
        out.read = scenes.readBuild(dataDir);
        for (const LogLine& line : Log::lines()) out.log.push_back(line.text);
        out.assets = contentOf(scenes.sharedAssets());
        CookedScene::setDirectory({});
        return out;
    }
    // The read with cooked files gives what the text gives, with `extraLine` logged first if set.
    void expectReadsAsText(const std::string& extraLine = {}) {
        const SharedRead text = readBuild(dir, {});
        const SharedRead cooked = readBuild(dir, dir);
        EXPECT_EQ(cooked.read, text.read);
        EXPECT_EQ(cooked.assets, text.assets);
        std::vector<std::string> log = text.log;
        if (!extraLine.empty()) {
            ASSERT_FALSE(cooked.log.empty());
            EXPECT_TRUE(cooked.log.front().starts_with(extraLine)) << cooked.log.front();
            log.insert(log.begin(), cooked.log.front());
        }
        EXPECT_EQ(cooked.log, log);
    }

    Runtime runtime;
    const fs::path dir = fs::temp_directory_path() / ("cooked_asset_file_test_" + std::to_string(::getpid()));
};

// Each of the build's own shared files, read from its cooked bytes on top of the ones before it,
// gives the library their texts give.
TEST_F(CookedAssetFileTest, TheBuildsSharedFilesReadFromTheirCookedFormsAsFromTheirText) {
    cookAll(STEELWING_SCENES_DIR);
    const std::vector<fs::path> files = CookedAssetFile::filesOfBuild(STEELWING_SCENES_DIR);
    ASSERT_GE(files.size(), 3u);
    const std::vector<CookedSource> sources = sourcesOf(files);
    AssetLibrary cooked;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string why;
        ASSERT_TRUE(CookedAssetFile::fromBytes(textOf(cookedFor(files[i])), std::span(sources).first(i + 1), cooked, why))
            << files[i] << ": " << why;
    }
    const SharedRead text = readBuild(STEELWING_SCENES_DIR, {});
    ASSERT_TRUE(text.read);
    EXPECT_EQ(contentOf(cooked), text.assets);
    EXPECT_EQ(readBuild(STEELWING_SCENES_DIR, dir).assets, text.assets);
}

TEST_F(CookedAssetFileTest, MatchingCookedFilesAreWhatTheBuildReads) {
    cookAll(dir);
    expectReadsAsText();
    // The second's cooked file renamed its mesh (and sealed again): only a cooked read shows it.
    const fs::path second = cookedFor(dir / "second.json");
    std::string bytes = textOf(second);
    const std::size_t at = bytes.find("Wheel");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 5, "Wheeo");
    CookedAssetFile::seal(bytes, 2);
    writeText(second, bytes);
    const SharedRead cooked = readBuild(dir, dir);
    EXPECT_TRUE(cooked.read);
    EXPECT_TRUE(cooked.log.empty());
    EXPECT_NE(std::find_if(cooked.assets.begin(), cooked.assets.end(), [](const std::string& a) { return a.starts_with("mesh 'Wheeo'"); }),
              cooked.assets.end());
}

// A text changed after cooking, its own or one before it: the files cooked on the old text are
// not used, with nothing to report, and the read is the text's, its messages included.
TEST_F(CookedAssetFileTest, CookedFilesOfEarlierTextsAreNotUsed) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the first's texture named by the second gone", [&] {
             std::string first = firstFile;
             first.replace(first.find("\"Stone\", "), 9, "");
             writeText(dir / "first.json", first);
         }},
        {"the first's road texture retiled", [&] {
             std::string first = firstFile;
             first.replace(first.find("[5, 5]"), 6, "[7, 7]");
             writeText(dir / "first.json", first);
         }},
        {"the last one's model moved", [&] {
             std::string third = thirdFile;
             third.replace(third.find("[0, 0, 2]"), 9, "[0, 0, 3]");
             writeText(dir / "third.json", third);
         }},
        {"a file put in before them", [&] {
             writeText(dir / "zero.json", R"({"textures": ["Stone"]})");
             writeText(dir / "build.json", R"({"scenes": [], "assets": ["zero.json", "first.json", "second.json", "third.json"]})");
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        writeText(dir / "first.json", firstFile);
        writeText(dir / "third.json", thirdFile);
        writeText(dir / "build.json", R"({"scenes": [], "assets": ["first.json", "second.json", "third.json"]})");
        cookAll(dir);
        change();
        expectReadsAsText();
    }
}

TEST_F(CookedAssetFileTest, AFileWithProblemsIsNotCookedAndLeavesNoCookedFile) {
    writeText(dir / "second.json", R"({"materials": [{"name": "Blue", "texture": "Nowhere"}]})");
    writeText(cookedFor(dir / "second.json"), "old");
    const std::vector<fs::path> files = CookedAssetFile::filesOfBuild(dir);
    std::vector<std::string> errors;
    EXPECT_FALSE(CookedAssetFile::cook(files, 1, cookedFor(files[1]), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no texture named 'Nowhere'"), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(cookedFor(files[1])));
    // The one before it is read cooked, and the read reports it as before.
    EXPECT_TRUE(CookedAssetFile::cook(files, 0, cookedFor(files[0]), errors));
    expectReadsAsText();
}

void flip(std::string& bytes, std::size_t at) { bytes[at] = static_cast<char>(bytes[at] ^ 0x5a); }

// How many texts the cooked file under test was cooked from (the second file's two, or the
// third's three).
std::size_t sourceCount = 2;

// Where its body starts: after the magic, the version, the build-id, its sources and the body's
// size and hash.
std::size_t bodyAt() { return 8 + 4 + 4 + CookedScene::executableIdentity().size() + sourceCount * 16 + 16; }

void seal(std::string& bytes) { CookedAssetFile::seal(bytes, sourceCount); }

void setCount(std::string& bytes, std::size_t at, uint32_t count) {
    std::memcpy(bytes.data() + at, &count, 4);
    seal(bytes);
}

TEST_F(CookedAssetFileTest, ACorruptCookedFileFallsBackToTheTextWithOneLineNamingIt) {
    struct Corruption {
        const char* name;
        std::function<void(std::string&)> change;
        bool reported;
    };
    const std::vector<Corruption> corruptions = {
        {"empty", [](std::string& b) { b.clear(); }, true},
        {"cut in the magic", [](std::string& b) { b.resize(5); }, true},
        {"cut in the build-id", [](std::string& b) { b.resize(20); }, true},
        {"cut in the sources", [](std::string& b) { b.resize(bodyAt() - 24); }, true},
        {"cut at the body", [](std::string& b) { b.resize(bodyAt()); }, true},
        {"last byte gone", [](std::string& b) { b.pop_back(); }, true},
        {"magic flipped", [](std::string& b) { flip(b, 0); }, true},
        {"a cooked scene's magic", [](std::string& b) { std::memcpy(b.data(), "SWCOOKED", 8); }, true},
        {"version flipped", [](std::string& b) { flip(b, 8); }, false},
        {"build-id flipped", [](std::string& b) { flip(b, 16); }, false},
        {"the first's source hash flipped", [](std::string& b) { flip(b, bodyAt() - 16 * sourceCount - 8); }, false},
        {"its own source size flipped", [](std::string& b) { flip(b, bodyAt() - 32); }, false},
        {"body size flipped", [](std::string& b) { flip(b, bodyAt() - 16); }, true},
        {"body byte flipped", [](std::string& b) { flip(b, b.size() - 3); }, true},
        {"texture count too large", [](std::string& b) { setCount(b, bodyAt(), 0xfffffff0u); }, true},
        {"sealed body cut", [](std::string& b) { b.resize(b.size() - 5); seal(b); }, true},
        {"sealed body grown", [](std::string& b) { b += "xx"; seal(b); }, true},
    };
    cookAll(dir);
    // The second with the first read cooked before it, the third with both.
    for (const char* file : {"second.json", "third.json"}) {
        sourceCount = file == std::string("second.json") ? 2 : 3;
        const fs::path cooked = cookedFor(dir / file);
        const std::string good = textOf(cooked);
        for (const Corruption& c : corruptions) {
            SCOPED_TRACE(std::string(file) + ": " + c.name);
            std::string bytes = good;
            c.change(bytes);
            writeText(cooked, bytes);
            expectReadsAsText(c.reported ? cooked.string() + ": not used, read from the asset file's text instead: " : "");
        }
        writeText(cooked, good);
    }
    sourceCount = 2;
}

// Every byte of a body changed in turn, and the body sealed again so that only the reader's own
// checks stand between it and the change: none crashes, and a rejected one adds nothing.
TEST_F(CookedAssetFileTest, AnyByteOfTheBodyChangedReadsSafely) {
    cookAll(dir);
    const std::vector<fs::path> files = CookedAssetFile::filesOfBuild(dir);
    const std::vector<CookedSource> sources = sourcesOf(files);
    AssetLibrary first;
    std::string why;
    ASSERT_TRUE(CookedAssetFile::fromBytes(textOf(cookedFor(files[0])), std::span(sources).first(1), first, why)) << why;
    const std::vector<std::string> firstContent = contentOf(first);
    const std::string good = textOf(cookedFor(files[1]));
    int rejected = 0;
    for (std::size_t at = bodyAt(); at < good.size(); ++at) {
        for (const unsigned change : {0x01u, 0x80u, 0xffu}) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ change);
            seal(bytes);
            AssetLibrary library = first;
            why.clear();
            const bool read = CookedAssetFile::fromBytes(bytes, std::span(sources).first(2), library, why);
            EXPECT_EQ(read, why.empty());
            if (!read) {
                EXPECT_EQ(contentOf(library), firstContent);
                ++rejected;
            }
        }
    }
    EXPECT_GT(rejected, 0);
}

} // namespace
} // namespace sw
