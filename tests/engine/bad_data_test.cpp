// Bad data files met at start-up or in the middle of a game: each problem is reported with the
// file and the place, and the game goes on with the scene it has.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/loading_overlay.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class BadDataTest : public ::testing::Test {
protected:
    BadDataTest() {
        Log::setEcho(false);
        Log::clear();
        dir_ = fs::path(::testing::TempDir()) /
               ("bad-data-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~BadDataTest() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }

    fs::path dir_;
};

// A number too large for a double is a problem of the text like a syntax error: it names the file,
// the line and the column, and nothing is thrown.
TEST_F(BadDataTest, ANumberTooLargeForADoubleNamesTheFileLineAndColumn) {
    const std::string scene = "{\"objects\": [\n  {\"name\": \"A\", \"position\": [0, 1e400, 0]}\n]}\n";
    std::vector<std::string> errors;
    EXPECT_EQ(SceneLoader::load("Huge", 0, write("huge.scene.json", scene), nullptr, errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("huge.scene.json: line 2, column 33: not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("1e400"), std::string::npos) << errors[0];

    errors.clear();
    AssetLibrary library;
    EXPECT_FALSE(SceneLoader::loadAssets(write("assets.json", "{\"audio\": [{\"name\": \"a\", \"length\": 1e400}]}"),
                                         library, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets.json: line 1, column 36: not valid JSON"), std::string::npos) << errors[0];

    // The build list names its line and column too, whether a number or the syntax is at fault.
    Runtime runtime;
    for (const std::string& build : {std::string("{\"scenes\": [],\n \"x\": -1e400}"), std::string("{\"scenes\": [,]\n}")}) {
        Log::clear();
        write("build.json", build);
        EXPECT_FALSE(runtime.scenes().readBuild(dir_));
        EXPECT_TRUE(Log::contains("build.json: line ")) << build;
        EXPECT_TRUE(Log::contains(": not valid JSON")) << build;
    }
}

// A load asked for mid-game that fails (a number too large, a file gone, a renderer naming a
// model or material the assets do not have) leaves the player where they were: the scene runs
// on, the loading screen goes away and every problem is in the log with its file and place.
TEST_F(BadDataTest, AFailedLoadMidGamePutsTheLoadingScreenAwayAndKeepsTheScene) {
    Runtime runtime;
    runtime.scenes().setBuild({
        {"Here", write("here.scene.json", R"({"objects": [{"name": "Player"},
            {"name": "Loading", "active": false, "components": [{"type": "LoadingOverlay"}]}]})")},
        {"Huge", write("huge.scene.json", R"({"objects": [{"name": "Far", "position": [1e400, 0, 0]}]})")},
        {"Gone", dir_ / "gone.scene.json"},
        {"Undressed", write("undressed.scene.json", R"({"objects": [{"name": "Lot", "children": [{"name": "Car",
            "components": [{"type": "MeshRenderer", "mesh": "TruckModel", "materials": ["Chrome"]}]}]}]})")},
    });
    // What each failed load leaves in the log: the file and the place of its problem.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Huge", {"huge.scene.json: line 1, column"}},
        {"Gone", {"gone.scene.json: cannot be read"}},
        {"Undressed", {"undressed.scene.json: 'Lot/Car' (MeshRenderer) mesh: no mesh named 'TruckModel'",
                       "undressed.scene.json: 'Lot/Car' (MeshRenderer) materials[0]: no material named 'Chrome'"}},
    };
    ASSERT_TRUE(runtime.scenes().loadNow(0));
    runtime.runFrame();
    for (const auto& [next, expected] : cases) {
        SCOPED_TRACE(next);
        Log::clear();
        GameObject* loading = GameObject::find("Loading");
        ASSERT_NE(loading, nullptr);
        loading->setActive(true);
        runtime.scenes().loadScene(next);
        EXPECT_NO_THROW(runtime.runFrame());
        EXPECT_EQ(runtime.scenes().activeScene().name(), "Here");
        EXPECT_TRUE(GameObject::find("Player"));
        EXPECT_FALSE(loading->activeSelf()) << "the loading screen stayed up";
        for (const std::string& message : expected) EXPECT_TRUE(Log::contains(message)) << message;
        EXPECT_NO_THROW(runtime.runFrame());
    }
}

} // namespace
} // namespace sw
