#include "app/headless_runner.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/number_text.h"
#include "app/script_runner.h"
#include "app/start_options.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "frontend/draw/screenshot.h"

namespace sw::app {

// The runner's own messages go to stderr, after whatever the game has printed so far.
void printProblem(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
}

namespace {

constexpr double timeTolerance = 1e-9;


std::string seconds3(double seconds) { return formatNumber(std::round(seconds * 1000.0) / 1000.0); }

std::string sceneNames(SceneManager& scenes) {
    std::string names;
    for (std::size_t i = 0; i < scenes.buildCount(); ++i) names += (i ? ", " : "") + scenes.buildName(i);
    return names;
}

// The build index to start in, or -1 with the problem printed.
int startSceneIndex(SceneManager& scenes, const CommandLine& options) {
    const std::string buildFile = (options.dataDir / "build.json").string();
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


} // namespace

uint64_t runFrames(Runtime& runtime, ScriptRunner* script, double seconds) {
    const double frameSeconds = runtime.options().frameSeconds;
    uint64_t frames = 0;
    auto nextFrameStart = [&] { return static_cast<double>(frames) * frameSeconds; };
    while (!runtime.hasShutDown()) {
        if (script) {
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
    if (script && !script->finished())
        script->failUnapplied("the game quit by itself at " + seconds3(nextFrameStart()) + " s");
    runtime.shutdown();
    return frames;
}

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
    // The screen the layout is made for; the window reports its own size once it is open.
    r.screenWidth = 1280;
    r.screenHeight = 720;
    return r;
}

bool startFirstScene(const CommandLine& options, Runtime& runtime) {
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

bool levelOptionUsable(const CommandLine& options) {
    if (!options.level || StartOptions::levelStarter()) return true;
    printProblem("steelwing: --level: this build has no robot levels yet");
    return false;
}

int finishRun(const CommandLine& options, const ScriptRunner& runner) {
    if (options.script) {
        std::fflush(stderr);
        std::printf("%s\n", runner.summary().c_str());
        std::fflush(stdout);
    }
    return runner.failed() > 0 ? exitLineFailed : exitOk;
}

int runHeadless(const CommandLine& options) {
    Log::setEcho(true);
    if (!levelOptionUsable(options)) return exitBadInput;
    InputScript script;
    if (!readRunScript(options, script)) return exitBadInput;
    Runtime runtime(runtimeOptions(options, true));
    if (!startFirstScene(options, runtime)) return exitBadInput;
    ScriptRunner runner(std::move(script), printProblem);
    frontend::OffscreenShooter shooter;
    setScreenshotTaker([&](const std::string& file) { return shooter.shoot(runtime, file); });
    runFrames(runtime, options.script ? &runner : nullptr, options.seconds);
    setScreenshotTaker({});
    return finishRun(options, runner);
}

} // namespace sw::app
