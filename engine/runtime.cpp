/*
 * Drives the game one fixed-length frame at a time and owns the services behind the static
 * facades. runFrame advances a real and a scaled game clock, pays the game time out in physics
 * steps, runs component callbacks and sequences, then hands over to endOfFrame. Scheduled
 * destructions, a pending scene load and a quit are recorded as requests and carried out there,
 * after the frame's callbacks. The clock facades read the current Runtime, so one must exist
 * before they are called.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/save_store.h"
#include "engine/time.h"

// POSIX leaves this declaration to the program; openPage passes it on so the opener inherits our
// environment.
extern char** environ;

namespace sw {
namespace {

Runtime* currentRuntime = nullptr;

// The physics clock may land a hair short of a whole step after many additions.
constexpr double stepTolerance = 1e-7;

} // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      physics_(std::make_unique<PhysicsWorld>()),
      random_(std::make_unique<SeededRandom>(options_.seed)) {
    assert(!currentRuntime && "one runtime at a time");
    currentRuntime = this;
    saves_ = std::make_unique<SaveStore>(options_.savePath.empty() ? std::filesystem::path(":memory:")
                                                                   : options_.savePath);
}

Runtime::~Runtime() {
    // Scenes go while currentRuntime is still set, so teardown code can still reach the facades.
    scenes_.unloadAll();
    currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    assert(currentRuntime && "no runtime");
    return *currentRuntime;
}

bool Runtime::exists() { return currentRuntime != nullptr; }

// A negative scale becomes 0, which freezes game time while frames and the real clock go on.
void Runtime::setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Runtime::runFrame() {
    ++frameCount_;
    input_.beginFrame();
    const double realDelta = options_.frameSeconds;
    const double gameDelta = realDelta * static_cast<double>(timeScale_);
    realClock_ += realDelta;
    gameClock_ += gameDelta;
    sequences_.beginFrame(gameClock_);

    runPhysicsSteps(static_cast<float>(gameDelta));

    // The physics steps left fixedStep here; the frame callbacks need the frame's own delta.
    deltaTime_ = static_cast<float>(gameDelta);
    frameLists_.runStarts();
    frameLists_.runFrameSteps();
    sequences_.resumeDue(gameClock_);
    frameLists_.runLateFrameSteps();
    endOfFrame();
}

void Runtime::runPhysicsSteps(float gameDelta) {
    physicsBacklog_ += static_cast<double>(gameDelta);
    const double step = static_cast<double>(fixedStep);
    // At 1/60 s a frame, the first adds 0.0167 and runs no step; the second reaches 0.0333, runs
    // one and keeps 0.0133. The sixth lands on about 0.02, where the tolerance stops rounding from
    // delaying the step.
    while (physicsBacklog_ + stepTolerance >= step) {
        physicsBacklog_ -= step;
        deltaTime_ = fixedStep;
        // A component enabled since the last frame starts before its first step of any kind.
        frameLists_.runStarts();
        frameLists_.runPhysicsSteps();
        physics_->step(fixedStep);
    }
}

void Runtime::endOfFrame() {
    destroyDue();
    scenes_.applyPendingLoad();
    saves_->tidy(); // between frames, so no write of the game waits for the disk
    // Tested after destructions and the load, so a quit requested by their callbacks still takes
    // effect this frame.
    if (quitRequested_) shutdown();
    audio_.frameEnded(); // what is sounding now, for a listener if one is attached
}

void Runtime::shutdown() {
    if (shutDown_) return;
    // Set before the callbacks, so a nested call to shutdown returns at once.
    shutDown_ = true;
    for (Scene* scene : scenes_.loadedScenes())
        for (std::size_t i = 0; i < scene->rootCount(); ++i) Lifecycle::notifyQuit(*scene->root(i));
    scenes_.unloadAll();
}

// --- Destruction -----------------------------------------------------------------------------

void Runtime::scheduleDestroy(GameObject* object, float delay) {
    // The delay counts game time, so a time scale of 0 holds it back; a delay of 0 is due at the
    // next destroyDue.
    destroys_.push_back({gameClock_ + static_cast<double>(std::max(0.0f, delay)), object, nullptr});
}

void Runtime::scheduleDestroy(Component* component, float delay) {
    destroys_.push_back({gameClock_ + static_cast<double>(std::max(0.0f, delay)), nullptr, component});
}

void Runtime::destroyDue() {
    if (destroys_.empty()) return;
    std::vector<PendingDestroy> due;
    // Entries still waiting move to the front and due ones to the back, both in scheduling order.
    // At clock 5, times 4.9, 6, 5 leave 6 waiting and 4.9, 5 due. Due entries move to a local list
    // because onDestroyed may schedule more, which would otherwise change the vector being walked;
    // those wait for the next frame's end.
    auto split = std::stable_partition(destroys_.begin(), destroys_.end(),
                                       [&](const PendingDestroy& d) { return d.at > gameClock_ + 1e-6; });
    due.assign(split, destroys_.end());
    destroys_.erase(split, destroys_.end());

    // Mark first, so that onDestroyed of one object sees the others as going too.
    for (PendingDestroy& d : due) {
        if (GameObject* o = d.object.get()) o->pendingDestroy_ = true;
        if (Component* c = d.component.get()) c->gameObject().markComponentGoing(*c);
    }
    // Handles are looked up again here, since destroying an earlier entry may have taken this one
    // with it.
    for (PendingDestroy& d : due) {
        if (Component* c = d.component.get()) {
            // Taken before the erase, after which the component can no longer be asked for its
            // owner.
            GameObject& owner = c->gameObject();
            Lifecycle::notifyDestroyed(*c);
            owner.eraseComponent(*c);
        }
        if (GameObject* o = d.object.get()) {
            Lifecycle::deactivate(*o);
            Lifecycle::notifyDestroyed(*o);
            if (GameObject* parent = o->parent_) {
                // The parent or scene gives up ownership and reset() destroys the object, so `o`
                // must not be used afterwards.
                parent->releaseChild(*o).reset();
            } else if (Scene* scene = o->scene_) {
                scene->releaseRoot(*o).reset();
            }
        }
    }
}

// --- The outside world -----------------------------------------------------------------------

void Runtime::openPage(const std::string& address) {
    if (options_.headless) {
        Log::info("open page: " + address);
        return;
    }
    // The address goes to the opener as one argument: no shell ever sees it.
    pid_t pid = 0;
    char opener[] = "xdg-open";
    // argv wants writable characters, so the address is copied; the copy must outlive the spawn
    // call.
    std::string argument = address;
    char* argv[] = {opener, argument.data(), nullptr};
    // Returns an error number directly, with 0 for success, and looks the opener up on PATH.
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::error("could not start the desktop's page opener for " + address);
        return;
    }
    Log::info("open page: " + address);
    int status = 0;
    waitpid(pid, &status, 0); // the opener hands the page on and exits at once
}

// --- Facades ---------------------------------------------------------------------------------

float Time::deltaTime() { return Runtime::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Runtime::current().unscaledDeltaTime(); }
float Time::time() { return static_cast<float>(Runtime::current().gameClock()); }
float Time::realtimeSinceStartup() { return static_cast<float>(Runtime::current().realClock()); }
float Time::timeScale() { return Runtime::current().timeScale(); }
void Time::setTimeScale(float scale) { Runtime::current().setTimeScale(scale); }
float Time::fixedDeltaTime() { return Runtime::fixedStep; }
long long Time::frameCount() { return static_cast<long long>(Runtime::current().frameCount()); }

// Sets a flag and returns: the current frame runs on to endOfFrame, which shuts down.
void Application::quit() { Runtime::current().requestQuit(); }
void Application::openURL(const std::string& address) { Runtime::current().openPage(address); }
bool Application::isHeadless() { return Runtime::current().options().headless; }

} // namespace sw
