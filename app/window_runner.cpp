/*
 * Sets up and drives a windowed run. runWindowed creates the runtime, then the window from the
 * size held in its saves, then loads the first scene and hands all of it to a WindowSession. The
 * session's loop takes in events, runs the game frames that are due, draws once and waits. Script
 * lines are applied ahead of the frame they belong to, through the same runtime the player's input
 * reaches. After the loop, finish writes the recording and the window settings and shuts the
 * runtime down.
 */
#include "app/window_runner.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/input_script.h"
#include "app/script_runner.h"
#include "app/session_recorder.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "frontend/debug/debug_overlay.h"
#include "frontend/draw/frame_drawer.h"
#include "frontend/draw/screenshot.h"
#include "frontend/input/input_mapper.h"
#include "frontend/sound/sound_mixer.h"
#include "frontend/window/frame_pacer.h"
#include "frontend/window/game_window.h"

namespace sw::app {
namespace {

// The window's size and mode are kept in the save, so the game reopens as it was left.
constexpr const char* windowWidthKey = "WindowWidth";
constexpr const char* windowHeightKey = "WindowHeight";
constexpr const char* fullscreenKey = "WindowFullscreen";

// Width and height are accepted or refused as a pair: a saved 1280 by 100 fails the height test,
// so both keep their defaults. Missing keys fall back to those defaults too.
frontend::WindowOptions savedWindowOptions(const SaveStore& saves) {
    frontend::WindowOptions w;
    const int width = saves.getInt(windowWidthKey, w.width);
    const int height = saves.getInt(windowHeightKey, w.height);
    if (width >= 320 && height >= 240 && width <= 16384 && height <= 16384) {
        w.width = width;
        w.height = height;
    }
    w.fullscreen = saves.getInt(fullscreenKey, 0) != 0;
    return w;
}

// A value is written only when it differs from the stored one, so an unchanged window causes no
// writes.
void saveWindowOptions(SaveStore& saves, const frontend::GameWindow& window) {
    if (saves.getInt(windowWidthKey) != window.windowedWidth()) saves.setInt(windowWidthKey, window.windowedWidth());
    if (saves.getInt(windowHeightKey) != window.windowedHeight())
        saves.setInt(windowHeightKey, window.windowedHeight());
    const int fullscreen = window.fullscreen() ? 1 : 0;
    if (saves.getInt(fullscreenKey) != fullscreen) saves.setInt(fullscreenKey, fullscreen);
}

// The counter has an arbitrary starting point, so only the difference between two readings means
// anything.
double wallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Borrows the options, runtime, window and script, which must outlive it. Call init first, run
// only if that succeeded, then finish, which also withdraws the screenshot taker that points back
// at this object.
class WindowSession {
public:
    WindowSession(const CommandLine& options, Runtime& runtime, frontend::GameWindow& window, ScriptRunner* script)
        : options_(options), runtime_(runtime), window_(window), script_(script), input_(runtime),
          pacer_(runtime.options().frameSeconds) {}

    bool init(std::string& error) {
        if (!drawer_.init(error)) return false;
        std::string overlayError;
        // The game can be played without the overlay, so its failure is logged, while a drawer
        // that fails ends the run.
        if (!overlay_.init(window_.sdl(), SDL_GL_GetCurrentContext(), overlayError)) Log::error(overlayError);
        if (options_.record) {
            recorder_.emplace(*options_.record, options_, runtime_,
                              std::vector<std::string>{windowWidthKey, windowHeightKey, fullscreenKey});
            // The mapper is given the address of the recorder inside the optional, so recorder_
            // must not be emplaced again or reset while input still arrives.
            input_.setRecorder(&*recorder_);
        }
        noteScreenSize();
        sound_.attach(runtime_);
        // The taker captures this, so it must not stay registered after the session is gone;
        // finish replaces it with an empty one.
        setScreenshotTaker([this](const std::string& file) {
            return frontend::drawAndSave(drawer_, runtime_, window_.drawableWidth(), window_.drawableHeight(), file,
                                         {options_.shotWidth, options_.shotHeight});
        });
        return true;
    }

    // Frames until the game quits, the window closes, or the script (or --seconds) is done.
    void run() {
        while (!runtime_.hasShutDown() && !closed_) {
            pollEvents();
            if (closed_) break;
            const int due = pacer_.framesDue(wallSeconds());
            const double gameStart = wallSeconds();
            int ran = 0;
            // Several frames may be due after a slow pass. The end is tested before each, so a
            // quit in the first of three stops the other two.
            for (; ran < due && !ended(); ++ran) runOneFrame();
            if (ended()) break;
            // When no frame was due, the overlay keeps the figures of the last pass that ran some.
            if (ran > 0) {
                // Covers the whole batch: two frames of 3 ms each show as 6 ms with framesRun at
                // 2.
                times_.gameMs = (wallSeconds() - gameStart) * 1000.0;
                times_.framesRun = ran;
            }
            draw();
            waitForNextFrame();
        }
    }

    // The recording, the window's size in the save, the quit notifications.
    int finish() {
        setScreenshotTaker({});
        saveWindowOptions(runtime_.saves(), window_);
        int status = exitOk;
        if (recorder_) {
            std::string error;
            if (!recorder_->finish(error)) {
                printProblem("steelwing: --record: " + error);
                // This status makes runWindowed return before finishRun, so a failed recording
                // takes precedence over the script's result.
                status = exitBadInput;
            } else {
                std::printf("recorded %zu actions to %s\n", recorder_->actions().size(),
                            options_.record->string().c_str());
            }
        }
        // Lines left over count as failures, and closed_ tells which of the two reasons they are
        // given.
        if (script_ && !script_->finished())
            script_->failUnapplied(closed_ ? "the window was closed" : "the game quit by itself");
        if (!runtime_.hasShutDown()) runtime_.shutdown();
        sound_.detach();
        return status;
    }

private:
    void draw() {
        const double drawStart = wallSeconds();
        drawer_.draw(runtime_, window_.drawableWidth(), window_.drawableHeight());
        if (overlayOpen_) overlay_.draw(runtime_, times_);
        window_.swap();
        // Measured after the overlay is drawn, so the overlay shows the draw time of the pass
        // before.
        times_.drawMs = (wallSeconds() - drawStart) * 1000.0;
        times_.drawCalls = drawer_.stats().drawCalls;
    }

    // A script takes precedence over --seconds: while it has lines left the run goes on, and once
    // it is done the run ends whatever time was asked for. A recording ignores --seconds as well.
    bool ended() {
        if (runtime_.hasShutDown()) return true;
        if (script_) {
            if (!script_->finished()) return false;
            // A quit takes effect at the end of the next frame, so that frame runs.
            if (script_->quitApplied() && !quitFrameRun_) return false;
            return true;
        }
        // Counts game time, not wall time. With frames of 1/60 s, one second is reached after 60
        // frames; the small tolerance keeps a product a hair short from costing an extra one.
        return (!options_.record && options_.secondsGiven) &&
               static_cast<double>(runtime_.frameCount()) * runtime_.options().frameSeconds >=
                   options_.seconds - 1e-9;
    }

    void runOneFrame() {
        // The clock is read anew for each frame, so in a batch every frame gets the lines due at
        // its own start.
        if (script_) script_->applyDue(runtime_.realClock());
        if (script_ && script_->finished() && script_->quitApplied()) quitFrameRun_ = true;
        input_.beginFrame();
        runtime_.runFrame();
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // An open overlay sees events first, and those it takes never reach the game or the
            // window commands below.
            if (overlayOpen_ && overlay_.handle(event)) continue;
            switch (input_.handle(event)) {
            case frontend::WindowCommand::quit:
                // The rest of the queue is still drained; run checks the flag afterwards, before
                // any further frame.
                closed_ = true;
                break;
            case frontend::WindowCommand::toggleFullscreen:
                window_.setFullscreen(!window_.fullscreen());
                noteScreenSize();
                break;
            case frontend::WindowCommand::toggleOverlay: overlayOpen_ = !overlayOpen_; break;
            case frontend::WindowCommand::resized:
                window_.noteResized();
                noteScreenSize();
                break;
            case frontend::WindowCommand::none: break;
            }
        }
    }

    // On a high-density display a 1280 by 720 window may have 2560 by 1440 pixels. The runtime
    // works with the pixels, while the input mapper gets both sizes because SDL reports the mouse
    // in window units.
    void noteScreenSize() {
        int windowWidth = 0, windowHeight = 0;
        SDL_GetWindowSize(window_.sdl(), &windowWidth, &windowHeight);
        const int w = window_.drawableWidth();
        const int h = window_.drawableHeight();
        runtime_.setScreenSize(w, h);
        input_.setScreen(w, h, windowWidth, windowHeight);
    }

    // Without vsync the game waits for its next frame itself rather than spinning the processor.
    void waitForNextFrame() {
        if (window_.vsync()) return;
        const double wait = pacer_.waitBeforeNext(wallSeconds());
        // The cast drops the fraction, so 12.7 ms asks for 12: better to wake early and go round
        // again than to aim past the frame.
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }

    const CommandLine& options_;
    Runtime& runtime_;
    frontend::GameWindow& window_;
    // Null when the player alone drives the game.
    ScriptRunner* script_;
    frontend::InputMapper input_;
    frontend::FramePacer pacer_;
    frontend::FrameDrawer drawer_;
    std::optional<SessionRecorder> recorder_;
    bool closed_ = false;
    frontend::DebugOverlay overlay_;
    frontend::SoundMixer sound_;
    frontend::FrameTimes times_;
    bool overlayOpen_ = false;
    bool quitFrameRun_ = false;
};

} // namespace

std::string whyNoWindow() { return frontend::whyNoDisplay(); }

ScreenshotTaker offscreenScreenshots(const CommandLine& options) {
    // std::function needs a callable it can copy, so the shooter is shared and copies of the taker
    // use the same one. The runtime is looked up at each shot.
    auto shooter = std::make_shared<frontend::OffscreenShooter>(frontend::ShotSize{options.shotWidth, options.shotHeight});
    return [shooter](const std::string& file) { return shooter->shoot(Runtime::current(), file); };
}

namespace {

// SDL as a whole is shut down last, after the window and the devices (it also lets go of what its
// platform helpers hold, such as the session bus).
struct SdlShutdown {
    SdlShutdown() = default;
    // A copy would call SDL_Quit a second time.
    SdlShutdown(const SdlShutdown&) = delete;
    SdlShutdown& operator=(const SdlShutdown&) = delete;
    ~SdlShutdown() { SDL_Quit(); }
};

} // namespace

int runWindowed(const CommandLine& options) {
    // Declared first so that it is destroyed last, on the early returns too.
    const SdlShutdown sdl;
    InputScript script;
    if (!prepareRun(options, script)) return exitBadInput;
    Runtime runtime(runtimeOptions(options, false));
    std::string error;
    std::unique_ptr<frontend::GameWindow> window = frontend::GameWindow::open(savedWindowOptions(runtime.saves()), error);
    if (!window) {
        printProblem("steelwing: " + error);
        return exitBadInput;
    }
    // Set before the first scene loads, so the scene already finds the real screen size.
    runtime.setScreenSize(window->drawableWidth(), window->drawableHeight());
    if (!startFirstScene(options, runtime)) return exitBadInput;
    ScriptRunner runner(std::move(script), printProblem);
    // Without a script the session gets null, not the empty runner: an empty script counts as
    // finished, and the run would end before its first frame.
    WindowSession session(options, runtime, *window, options.script ? &runner : nullptr);
    if (!session.init(error)) {
        printProblem("steelwing: cannot draw: " + error);
        return exitBadInput;
    }
    session.run();
    const int status = session.finish();
    if (status != exitOk) return status;
    return finishRun(options, runner);
}

} // namespace sw::app
