// steelwing: the game's executable: a desktop window, or a headless run with --headless.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/component_list.h"
#include "app/front_end_loader.h"
#include "app/headless_runner.h"
#include "app/start_options.h"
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
