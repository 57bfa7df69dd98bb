// steelwing: the game's executable: a desktop window, or a headless run with --headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/component_list.h"
#include "app/front_end_loader.h"
#include "app/headless_runner.h"
#include "app/start_options.h"
#include "engine/cooked_asset_file.h"
#include "engine/cooked_scene.h"
#include "engine/heap_policy.h"
#include "engine/runtime.h"
#include "robot/level_records.h"
#include "state/game_constants.h"

namespace {

// --level N does what the robot selection's select button does: it chooses the level and asks
// "GamePlay" to start it when the scene loads.
// A level with no record in the robot scene is refused, naming the levels there are.
bool startRobotLevel(int level, std::string& error) {
    if (level < 0) {
        error = "needs a level number (0 or more)";
        return false;
    }
    const std::vector<int> levels = steelwing::robotLevelsInBuild(sw::Runtime::current().scenes(), "GamePlay", error);
    if (levels.empty()) return false;
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
        error = "no such level in scene 'GamePlay' (its levels: " + steelwing::describeLevels(levels) + ")";
        return false;
    }
    steelwing::GameConstants::currentLevel = level;
    steelwing::GameConstants::PlayLevel = true;
    return true;
}

// The place of `file` among the build's shared asset files, or their count when it is none of them.
std::size_t placeAmong(const std::vector<std::filesystem::path>& assetFiles, const std::filesystem::path& file) {
    std::size_t at = 0;
    std::error_code ec;
    while (at < assetFiles.size() && !std::filesystem::equivalent(assetFiles[at], file, ec)) ++at;
    return at;
}

// --cook SCENE OUT: the scene built on the build's shared assets and written cooked, or, for one of
// the build's shared asset files, that file read on top of the ones before it and written cooked.
// A file with problems prints its messages and is not cooked (status 1).
int cookScene(const sw::app::CommandLine& options) {
    sw::Runtime runtime;
    std::vector<std::string> errors;
    const std::vector<std::filesystem::path> assetFiles = sw::CookedAssetFile::filesOfBuild(options.dataDir);
    const std::size_t assetFile = placeAmong(assetFiles, *options.cookScene);
    if (!runtime.scenes().readBuild(options.dataDir)) errors = runtime.scenes().lastErrors();
    else if (assetFile < assetFiles.size()
                 ? sw::CookedAssetFile::cook(assetFiles, assetFile, options.cookedFile, errors)
                 : sw::CookedScene::cook(*options.cookScene, options.cookedFile, &runtime.scenes().sharedAssets(), errors))
        return sw::app::exitOk;
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::fprintf(stderr, "steelwing: %s is not cooked\n", options.cookScene->string().c_str());
    return sw::app::exitLineFailed;
}

// The cooked scenes are found from the executable's own place only: next to it in a build tree,
// under share/steelwing when installed (STEELWING_COOKED_DIR is that folder seen from bin/).
void findCookedScenes() {
    std::error_code ec;
    const std::filesystem::path dir = sw::app::executableDir(ec);
    if (ec) return;
    for (const std::filesystem::path& candidate :
         {dir / "cooked", (dir / STEELWING_COOKED_DIR).lexically_normal()})
        if (std::filesystem::is_directory(candidate, ec)) return sw::CookedScene::setDirectory(candidate);
}

} // namespace

int main(int argc, char** argv) {
    // Before anything is allocated: the heap a level grows to is kept for the next load.
    sw::keepHeapForTheRun();
    using namespace sw::app;
    StartOptions::setLevelStarter(startRobotLevel);
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine options;
    std::string error;
    if (!parseCommandLine(args, options, error)) {
        std::fprintf(stderr, "steelwing: %s\n(steelwing --help lists the options)\n", error.c_str());
        return exitBadInput;
    }
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return exitOk;
    }
    if (options.cookScene) return cookScene(options);
    findCookedScenes();
    if (options.listComponents) {
        std::fputs(describeComponents().c_str(), stdout);
        return exitOk;
    }
    // The window and the pictures are the front end module's; a headless run opens it only at
    // its first screenshot.
    const FrontEndEntries* frontEnd = nullptr;
    if (!options.headless) {
        frontEnd = loadFrontEnd(error);
        if (!frontEnd) {
            std::fprintf(stderr, "steelwing: %s\n", error.c_str());
            return exitBadInput;
        }
        if (const std::string why = frontEnd->whyNoWindow(); !why.empty()) {
            std::fprintf(stderr,
                         "steelwing: %s; to play without one: steelwing --headless --script FILE, or run the game "
                         "under xvfb-run\n",
                         why.c_str());
            return exitBadInput;
        }
    }
    try {
        if (frontEnd) return frontEnd->runWindowed(options);
        offerOffscreenScreenshots(options);
        return runHeadless(options);
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "steelwing: stopped by an unexpected error: %s\n", e.what());
        return exitBadInput;
    }
}
