/*
 * Plays the game without a window, from parsed options to an exit status. The script is read
 * before the runtime is built, then the first scene is loaded, and either the monkey or the
 * ordinary frame loop takes over. Both loops count frames and work out the time from that count.
 * Problems go to stderr, while the summary of a run goes to stdout.
 */
#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/monkey.h"
#include "app/number_text.h"
#include "app/script_runner.h"
#include "app/start_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"

namespace sw::app {

// The runner's own messages go to stderr, after whatever the game has printed so far.
void printProblem(const std::string& message) {
    // stdout may be buffered; without the flush, earlier game output could appear after this
    // message.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
}

namespace {

// Absorbs rounding at the end of a run: with frames of 0.33333333333 s and --seconds 1, three
// frames reach 0.99999999999, which counts as 1, so no fourth frame runs.
constexpr double timeTolerance = 1e-9;


// Rounds to milliseconds for messages: 1.23456 becomes 1235 / 1000 = 1.235.
std::string seconds3(double seconds) { return formatNumber(std::round(seconds * 1000.0) / 1000.0); }

std::string sceneNames(SceneManager& scenes) {
    std::string names;
    for (std::size_t i = 0; i < scenes.buildCount(); ++i) names += (i ? ", " : "") + scenes.buildName(i);
    return names;
}

// The build index to start in, or -1 with the problem printed.
int startSceneIndex(SceneManager& scenes, const CommandLine& options) {
    const std::string buildFile = (options.dataDir / "build.json").string();
    // Tested before index 0 is handed out as the default, so that index is never given for an
    // empty list.
    if (scenes.buildCount() == 0) {
        printProblem("steelwing: " + buildFile + ": \"scenes\" lists no scene to start");
        return -1;
    }
    if (!options.scene) return 0;
    const int index = scenes.buildIndexOf(*options.scene);
    if (index < 0)
        printProblem("steelwing: --scene: no scene named '" + *options.scene + "' in " + buildFile + " (scenes: " +
                     sceneNames(scenes) + ")");
    return index;
}

// A save another copy of the game holds is not played on: this run's progress would never be saved.
bool saveUsable(Runtime& runtime) {
    if (runtime.saves().mode() != SaveStore::Mode::heldElsewhere) return true;
    printProblem("steelwing: cannot start: the save file '" + runtime.options().savePath.string() +
                 "' is in use by another copy of the game; close that one first, or name another save with --save");
    return false;
}


// The command that plays a monkey's script again: the same scene, level, seed and frame.
std::string replayCommand(const CommandLine& options, const std::string& script) {
    // The seed and frame length are written even when they are the defaults, so the command does
    // not rely on them; the scene, level and data folder appear only when they differ from what a
    // plain run uses.
    std::string command = "steelwing --headless";
    if (options.scene) command += " --scene " + *options.scene;
    if (options.level) command += " --level " + std::to_string(*options.level);
    command += " --seed " + std::to_string(options.seed) + " --dt " + formatNumber(options.frameSeconds);
    if (options.dataDir != defaultDataDir()) command += " --data " + options.dataDir.string();
    // FRESH_SAVE is for the person replaying to replace: progress in a used save could make the
    // game take another course.
    return command + " --script " + script + " --save FRESH_SAVE";
}

// Runs until the monkey has done its events, the game shuts down or a check after a frame reports
// a violation. A violation ends the run at once, with the events so far written as a script.
int runMonkey(Runtime& runtime, const CommandLine& options) {
    // The monkey gets the same seed as the game, so one number in the replay command covers both.
    Monkey monkey(*options.monkeyEvents, options.seed);
    const double frameSeconds = runtime.options().frameSeconds;
    uint64_t frames = 0;
    while (!runtime.hasShutDown() && !monkey.done()) {
        monkey.beforeFrame(static_cast<double>(frames) * frameSeconds);
        runtime.runFrame();
        ++frames;
        // The count has gone up by now, so this is the time at the frame's end: with frames of 0.5
        // s the first one is prepared at 0 and checked at 0.5.
        const std::string violation = monkey.afterFrame(runtime, static_cast<double>(frames) * frameSeconds);
        if (violation.empty()) continue;
        const std::string file = "monkey-failure-" + options.scene.value_or("start") + "-seed" +
                                 std::to_string(options.seed) + ".script";
        writeMonkeyScript(file, monkey, replayCommand(options, file), violation);
        printProblem("steelwing: monkey: after " + std::to_string(monkey.eventsDone()) + " events, at " +
                     seconds3(static_cast<double>(frames) * frameSeconds) + " s: " + violation +
                     "\nthe events so far are in " + file + "; replay: " + replayCommand(options, file));
        return exitLineFailed;
    }
    // Read before shutdown() is called below, to tell a quit by the game from a run that used up
    // its events.
    const bool quit = runtime.hasShutDown();
    if (!quit) runtime.shutdown();
    std::printf("monkey: %llu events, %llu frames (%s s)%s, nothing went wrong\n",
                static_cast<unsigned long long>(monkey.eventsDone()), static_cast<unsigned long long>(frames),
                seconds3(static_cast<double>(frames) * frameSeconds).c_str(), quit ? ", until a quit button" : "");
    return exitOk;
}

} // namespace

// With a script, the script decides when to stop and seconds is not looked at here; its bound was
// applied when the script was loaded. Without one, the loop stops once the next frame would start
// at or after seconds. Returns the number of frames run.
uint64_t runFrames(Runtime& runtime, ScriptRunner* script, double seconds) {
    const double frameSeconds = runtime.options().frameSeconds;
    uint64_t frames = 0;
    // Multiplied afresh each time, not summed, so rounding errors do not pile up over a long run.
    auto nextFrameStart = [&] { return static_cast<double>(frames) * frameSeconds; };
    while (!runtime.hasShutDown()) {
        if (script) {
            // Lines that are due act before the frame that starts at their time, so that frame
            // already sees them.
            script->applyDue(nextFrameStart());
            if (script->finished()) {
                // A quit takes effect at the end of the next frame, so that frame runs.
                if (script->quitApplied()) {
                    runtime.runFrame();
                    ++frames;
                }
                break;
            }
        } else if (nextFrameStart() >= seconds - timeTolerance) {
            break;
        }
        runtime.runFrame();
        ++frames;
    }
    // An unfinished script here means the game shut down first. Its remaining lines are reported
    // as failed, so the run does not pass for a complete one.
    if (script && !script->finished())
        script->failUnapplied("the game quit by itself at " + seconds3(nextFrameStart()) + " s");
    runtime.shutdown();
    return frames;
}

// No script is a success and leaves script as it was. Otherwise --seconds goes along as the bound
// on its length, and all errors found are printed, not just the first.
bool readRunScript(const CommandLine& options, InputScript& script) {
    if (!options.script) return true;
    std::vector<std::string> errors;
    if (loadScript(*options.script, options.seconds, script, errors)) return true;
    for (const std::string& e : errors) printProblem(e);
    return false;
}

RuntimeOptions runtimeOptions(const CommandLine& options, bool headless) {
    RuntimeOptions r;
    r.frameSeconds = options.frameSeconds;
    r.seed = options.seed;
    r.savePath = options.savePath.value_or(SaveStore::defaultPath());
    r.headless = headless;
    // The screen the layout is made for (1280x720 unless --size); the window reports its own
    // size once it is open.
    r.screenWidth = options.screenWidth;
    r.screenHeight = options.screenHeight;
    return r;
}

// The order matters: the build list must be read before a scene can be looked up in it. Whenever
// this returns false the reason has been printed or logged, so callers only need to leave.
bool startFirstScene(const CommandLine& options, Runtime& runtime) {
    if (!saveUsable(runtime)) return false;
    SceneManager& scenes = runtime.scenes();
    // The engine logs each problem of the build list and of a scene with the file and the place.
    if (!scenes.readBuild(options.dataDir)) {
        printProblem("steelwing: cannot start: the build list in " + options.dataDir.string() + " is not usable");
        return false;
    }
    const int start = startSceneIndex(scenes, options);
    if (start < 0) return false;
    // The level choice is made before the first load: the start scene reads it when it loads.
    if (options.level) {
        std::string error;
        // The starter is called without a test that there is one; prepareRun must have refused
        // --level before this when there is none.
        if (!StartOptions::levelStarter()(*options.level, error)) {
            printProblem("steelwing: --level " + std::to_string(*options.level) + ": " + error);
            return false;
        }
    }
    if (!scenes.loadNow(start)) {
        printProblem("steelwing: cannot start: scene '" + scenes.buildName(static_cast<std::size_t>(start)) +
                     "' does not load");
        return false;
    }
    return true;
}

// Asked before the runtime exists, so a build without a level starter refuses --level before it
// opens a save or loads a scene.
bool levelOptionUsable(const CommandLine& options) {
    if (!options.level || StartOptions::levelStarter()) return true;
    printProblem("steelwing: --level: this build has no robot levels yet");
    return false;
}

int finishRun(const CommandLine& options, const ScriptRunner& runner) {
    if (options.script) {
        // Flushed first so that messages about failed lines come before the summary.
        std::fflush(stderr);
        std::printf("%s\n", runner.summary().c_str());
        std::fflush(stdout);
    }
    return runner.failed() > 0 ? exitLineFailed : exitOk;
}

bool prepareRun(const CommandLine& options, InputScript& script) {
    // Switched on before anything else, so that log messages from the later steps are echoed too.
    Log::setEcho(true);
    return levelOptionUsable(options) && readRunScript(options, script);
}

int runHeadless(const CommandLine& options) {
    InputScript script;
    if (!prepareRun(options, script)) return exitBadInput;
    Runtime runtime(runtimeOptions(options, true));
    if (!startFirstScene(options, runtime)) return exitBadInput;
    if (options.monkeyEvents) return runMonkey(runtime, options);
    // Built even without a script, because finishRun reads its count of failures. The frame loop
    // then gets nullptr, which lets --seconds end the run.
    ScriptRunner runner(std::move(script), printProblem);
    runFrames(runtime, options.script ? &runner : nullptr, options.seconds);
    return finishRun(options, runner);
}

} // namespace sw::app
