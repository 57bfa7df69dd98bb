/*
 * Drives the frame loop without a window and checks when script lines apply, how many frames run
 * and how a run ends. Most tests load a small scene whose Probe records calls and quit notices,
 * then run it with a script or a time limit. The last test goes through the whole headless start
 * instead, with a build written to disk, to check what happens before a scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/script_runner.h"
#include "app/start_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "tests/app/runner_fixture.h"

namespace sw::app {
namespace {

using testing::Probe;
using testing::parseText;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    // Probe keeps its records in static members that outlive a test, so they are cleared before
    // each one.
    void SetUp() override {
        Log::setEcho(false);
        Probe::calls.clear();
        Probe::quitNotices = 0;
    }

    // Frames of a tenth of a second let the expected frame counts be worked out by hand.
    static RuntimeOptions everyTenth() {
        RuntimeOptions options;
        options.frameSeconds = 0.1;
        return options;
    }
};

// Frames start at 0, 0.1, 0.2, 0.3...: a line due at T runs after the last frame that starts
// before T, so the frames already run when it applies are the ones starting before T.
TEST_F(HeadlessRunnerTest, LinesApplyBeforeTheFirstFrameStartingAtOrAfterTheirTime) {
    Runtime runtime(everyTenth());
    testing::loadTestScene(runtime);
    ScriptRunner script(parseText("at 0 call Target Probe setCount 1\n"
                                  "at 0.05 call Target Probe setCount 2\n"
                                  "at 0.1 call Target Probe setCount 3\n"
                                  "at 0.2 call Target Probe setCount 4\n"
                                  "at 0.25 call Target Probe setCount 5\n"
                                  "at 0.3 call Target Probe setCount 6\n"
                                  "at 0.3 call Target Probe setCount 7\n"));
    const uint64_t frames = runFrames(runtime, &script, 600.0);
    // The number after '@' is the count of frames already run. The line due at 0.25 comes after
    // the frames starting at 0, 0.1 and 0.2, so it shows 3; the two lines due at 0.3 show 3 as
    // well and keep their file order.
    EXPECT_EQ(Probe::calls, (std::vector<std::string>{"setCount 1@0", "setCount 2@1", "setCount 3@1", "setCount 4@2",
                                                      "setCount 5@3", "setCount 6@3", "setCount 7@3"}));
    EXPECT_EQ(frames, 3u) << "the run ends once the last line has applied";
    EXPECT_EQ(Probe::quitNotices, 1) << "a normal end runs the quit notifications";
    EXPECT_TRUE(runtime.hasShutDown());
}

TEST_F(HeadlessRunnerTest, QuitGetsTheFrameItNeedsThenTheRunEnds) {
    Runtime runtime(everyTenth());
    testing::loadTestScene(runtime);
    ScriptRunner script(parseText("at 0.2 quit\n"));
    // Frames at 0 and 0.1 run before the quit applies, and one more carries it out, which makes
    // three.
    EXPECT_EQ(runFrames(runtime, &script, 600.0), 3u);
    EXPECT_EQ(Probe::quitNotices, 1);
    EXPECT_EQ(script.summary(), "0 passed, 0 failed");
}

TEST_F(HeadlessRunnerTest, AGameThatQuitsByItselfEndsTheRunAndFailsTheLinesLeft) {
    Runtime runtime(everyTenth());
    testing::loadTestScene(runtime);
    ScriptRunner script(parseText("at 0.1 call Target Probe quitNow\n"
                                  "at 0.5 expect scene Test\n"));
    // The call applies after one frame and the second frame ends the game, with the clock at 0.2
    // s. The expectation due at 0.5 s must then count as a failure, not vanish unchecked.
    EXPECT_EQ(runFrames(runtime, &script, 600.0), 2u);
    EXPECT_EQ(Probe::quitNotices, 1);
    EXPECT_EQ(script.failures(),
              (std::vector<std::string>{"test.script:2: not run: the game quit by itself at 0.2 s"}));
}

TEST_F(HeadlessRunnerTest, WithoutAScriptTheRunLastsItsSeconds) {
    Runtime runtime(everyTenth());
    testing::loadTestScene(runtime);
    // Ten additions of 0.1 in doubles come out just below 1, so a plain comparison of the summed
    // clock with the limit would run an eleventh frame.
    EXPECT_EQ(runFrames(runtime, nullptr, 1.0), 10u);
    EXPECT_DOUBLE_EQ(runtime.realClock(), 1.0);
    EXPECT_EQ(Probe::quitNotices, 1);
}

TEST_F(HeadlessRunnerTest, AnEmptyScriptEndsAtOnce) {
    Runtime runtime(everyTenth());
    testing::loadTestScene(runtime);
    ScriptRunner script(parseText("# nothing to do\n"));
    EXPECT_EQ(runFrames(runtime, &script, 600.0), 0u);
    EXPECT_TRUE(runtime.hasShutDown());
}

// A build of one empty scene, in a folder of its own.
std::filesystem::path emptyBuild() {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("empty_build." + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // run reads it.
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Empty", "file": "empty.scene.json"}]})";
    std::ofstream(dir / "empty.scene.json") << R"({"objects": []})";
    return dir;
}

// The start scene reads the level choice when it loads, so the starter runs before the load.
TEST_F(HeadlessRunnerTest, LevelGoesToTheGamesStarterBeforeTheStartSceneLoads) {
    CommandLine options;
    options.dataDir = emptyBuild();
    options.savePath = ":memory:";
    options.seconds = 0.1;
    options.level = 2;
    EXPECT_EQ(runHeadless(options), exitBadInput) << "nothing registered: no levels yet";

    std::vector<int> asked;
    std::vector<std::string> scenesSeen;
    // The error text is filled in even for an accepted level, so the run has to go by the returned
    // value: 2 is accepted and 9 refused. The scene name is recorded to show how early the call
    // comes.
    StartOptions::setLevelStarter([&](int level, std::string& error) {
        asked.push_back(level);
        scenesSeen.push_back(Runtime::current().scenes().activeScene().name());
        error = "level " + std::to_string(level) + " is locked";
        return level < 5;
    });
    EXPECT_EQ(runHeadless(options), exitOk);
    options.level = 9;
    EXPECT_EQ(runHeadless(options), exitBadInput);
    // The starter refers to local variables of this test, so it must be taken out before they go
    // away.
    StartOptions::setLevelStarter({});
    EXPECT_EQ(asked, (std::vector<int>{2, 9}));
    EXPECT_EQ(scenesSeen, (std::vector<std::string>{"", ""})) << "no scene was loaded yet";
    std::filesystem::remove_all(options.dataDir);
}

} // namespace
} // namespace sw::app
