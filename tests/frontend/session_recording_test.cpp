// A session played through the window's devices, recorded, then replayed headless from the
// recording alone: the replay must end in the same scene with the same saved values.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/script_runner.h"
#include "app/session_recorder.h"
#include "app/start_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "frontend/input/input_mapper.h"
#include "state/game_constants.h"
#include "tests/frontend/sdl_events.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

using frontend::testing::keyEvent;
using frontend::testing::mouseButton;
using frontend::testing::mouseMotion;

// The replay's options: the header's "# options:" line.
std::vector<std::string> headerOptions(const fs::path& file) {
    // The first matching line wins. A file that can't be opened, or one with no such line, gives
    // an empty list, so the replay would run with nothing but the options commandLine() adds.
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("# options: ")) {
            // The prefix "# options: " is 11 characters long, so "# options: --seed 7" gives the
            // words "--seed" and "7". Words split at white space, so a value holding a space would
            // come back as two.
            std::istringstream words(line.substr(11));
            std::vector<std::string> out;
            for (std::string w; words >> w;) out.push_back(w);
            return out;
        }
    return {};
}

// Gives each run its own save file in a scratch directory, and clears the static game constants
// afterwards, since the level starter writes them and they outlive a Runtime.
class SessionRecordingTest : public ::testing::Test {
protected:
    SessionRecordingTest() {
        Log::setEcho(false);
        // What the executable's --level does: choose the level, start it when the scene loads.
        StartOptions::setLevelStarter([](int level, std::string&) {
            steelwing::GameConstants::currentLevel = level;
            steelwing::GameConstants::PlayLevel = true;
            return true;
        });
        // The process id keeps test processes running at the same time out of each other's files;
        // a directory left under the same id is removed first.
        dir = fs::temp_directory_path() / ("steelwing-recording-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SessionRecordingTest() override {
        fs::remove_all(dir);
        steelwing::GameConstants::resetForTests();
    }

    // Appends the fixed headless, data and save arguments after `extra`, so the played run and the
    // replay differ only in what the caller passes. A parse error is reported but does not stop
    // the test, because a function returning a value can't use ASSERT.
    CommandLine commandLine(const std::vector<std::string>& extra, const fs::path& save) {
        std::vector<std::string> args = extra;
        for (const std::string& a : {std::string("--headless"), std::string("--data"), std::string(STEELWING_SCENES_DIR),
                                     std::string("--save"), save.string()})
            args.push_back(a);
        CommandLine options;
        std::string error;
        EXPECT_TRUE(parseCommandLine(args, options, error)) << error;
        return options;
    }

    fs::path dir;
};

TEST_F(SessionRecordingTest, AReplayOfTheRecordingEndsWithTheSameSavedValues) {
    const fs::path recording = dir / "session.script";
    {
        // The robot mode's main menu: the settings opened by a click, the music slider dragged,
        // then a level's walk on the keys.
        steelwing::GameConstants::resetForTests();
        CommandLine options = commandLine({"--seed", "7", "--scene", "GamePlay"}, dir / "played.db");
        options.record = recording;
        Runtime runtime(runtimeOptions(options, true));
        ASSERT_TRUE(startFirstScene(options, runtime));
        frontend::InputMapper mapper(runtime);
        mapper.setScreen(runtime.screenWidth(), runtime.screenHeight(), runtime.screenWidth(), runtime.screenHeight());
        SessionRecorder recorder(recording, options, runtime);
        mapper.setRecorder(&recorder);
        // Pairs of frame number and event, which must stay in frame order: the loop below looks
        // only at the next entry, so one out of order would block all those after it. The two keys
        // overlap on purpose, A being held from 120 to 150 inside W's 90 to 160.
        const std::vector<std::pair<int, SDL_Event>> played = {
            {30, mouseButton(SDL_MOUSEBUTTONDOWN, 540, 510)}, {32, mouseButton(SDL_MOUSEBUTTONUP, 540, 510)},
            {60, mouseButton(SDL_MOUSEBUTTONDOWN, 265, 280)}, {62, mouseMotion(335, 280, 70, 0)},
            {64, mouseButton(SDL_MOUSEBUTTONUP, 335, 280)},   {90, keyEvent(SDL_KEYDOWN, SDLK_w)},
            {120, keyEvent(SDL_KEYDOWN, SDLK_a)},       {150, keyEvent(SDL_KEYUP, SDLK_a)},
            {160, keyEvent(SDL_KEYUP, SDLK_w)},         {200, keyEvent(SDL_KEYDOWN, SDLK_ESCAPE)},
            {202, keyEvent(SDL_KEYUP, SDLK_ESCAPE)},
        };
        std::size_t next = 0;
        // The last event falls on frame 202, which leaves 57 frames for its effects to play out.
        for (int frame = 0; frame < 260; ++frame) {
            while (next < played.size() && played[next].first == frame) mapper.handle(played[next++].second);
            // The frame's events have been handed over by now, so the game's update sees them in
            // the frame they are listed for.
            mapper.beginFrame();
            runtime.runFrame();
        }
        // The default of -1 makes a value that was never saved fail the check.
        EXPECT_GT(runtime.saves().getFloat("musicValue", -1.0f), 0.3f); // dragged on past where it was taken
        std::string error;
        // The replay below reads this file, so the recording has to be finished first, while the
        // run it records is still alive.
        ASSERT_TRUE(recorder.finish(error)) << error;
        EXPECT_GE(recorder.actions().size(), 7u);
        runtime.shutdown();
    }
    // The first Runtime is gone with its block, but the static constants are not; without this the
    // replay would start from the state the played run left.
    steelwing::GameConstants::resetForTests();
    // A separate save file keeps the played run's values out of the replay, which has to arrive at
    // them by itself.
    CommandLine options = commandLine(headerOptions(recording), dir / "replayed.db");
    options.script = recording;
    InputScript script;
    ASSERT_TRUE(readRunScript(options, script));
    Runtime runtime(runtimeOptions(options, true));
    ASSERT_TRUE(startFirstScene(options, runtime));
    ScriptRunner runner(std::move(script));
    runFrames(runtime, &runner, options.seconds);
    // The first failure is shown as the message; the empty case is handled apart because front()
    // needs an element.
    EXPECT_EQ(runner.failed(), 0) << (runner.failures().empty() ? "" : runner.failures().front());
    // A script that checked nothing would also have no failures, so a minimum of passed checks is
    // asked for.
    EXPECT_GE(runner.passed(), 3); // the scene and every saved value, the music volume among them
}

} // namespace
} // namespace sw::app
