#pragma once
// One run of the game: the clock, the frame loop, the scene manager and the services every
// component reaches through the static facades (Time, Input, Random, Application, ...).
//
// One frame, in order:
//   1. physics steps: one per fixed step (0.02 s of game time) the game clock has passed; each
//      runs onPhysicsStep, moves bodies, then reports trigger enter, stay and exit
//   2. onStarted for components that have not started
//   3. onFrame
//   4. timed sequences and delayed calls whose wait is over resume
//   5. onLateFrame
//   6. end of frame: due destructions, then a pending scene load, then a pending quit
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/frame_lists.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/sequence.h"

namespace sw {

class Component;
class GameObject;
class PhysicsWorld;
class SaveStore;

struct RuntimeOptions {
    double frameSeconds = 1.0 / 60.0; // real duration of one frame
    uint32_t seed = 1;
    std::filesystem::path savePath;   // empty: an in-memory store
    bool headless = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process (there is one at a time).
    static Runtime& current();
    static bool exists();

    // Runs one frame of `options().frameSeconds` real time.
    void runFrame();
    // Notifies every component of the quit and unloads all scenes. Called once at a normal end.
    void shutdown();

    const RuntimeOptions& options() const { return options_; }
    SceneManager& scenes() { return scenes_; }
    SequenceScheduler& sequences() { return sequences_; }
    FrameLists& frameLists() { return frameLists_; }
    PhysicsWorld& physics() { return *physics_; }
    SaveStore& saves() { return *saves_; }
    InputState& input() { return input_; }
    AudioState& audio() { return audio_; }
    RandomSource& random() { return *random_; }
    void setRandomSource(std::unique_ptr<RandomSource> source) { random_ = std::move(source); }

    // Clocks, in seconds. Game time runs at the time scale; real time is frames times the frame
    // duration (never the wall clock).
    double gameClock() const { return gameClock_; }
    double realClock() const { return realClock_; }
    uint64_t frameCount() const { return frameCount_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return static_cast<float>(options_.frameSeconds); }
    float timeScale() const { return timeScale_; }
    // Applies from the next frame.
    void setTimeScale(float scale);
    static constexpr float fixedStep = 0.02f;

    int screenWidth() const { return options_.screenWidth; }
    int screenHeight() const { return options_.screenHeight; }
    // The window's picture size in pixels, as the front end reports it.
    void setScreenSize(int width, int height) {
        options_.screenWidth = width;
        options_.screenHeight = height;
    }

    void scheduleDestroy(GameObject* object, float delay);
    void scheduleDestroy(Component* component, float delay);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasShutDown() const { return shutDown_; }

    // Pages are opened by the desktop's opener, given the address as one argument; headless runs
    // only log the address.
    void openPage(const std::string& address);

private:
    struct PendingDestroy {
        double at; // game clock at which it becomes due
        Handle<GameObject> object;
        Handle<Component> component;
    };

    void runPhysicsSteps(float gameDelta);
    void endOfFrame();
    void destroyDue();

    RuntimeOptions options_;
    FrameLists frameLists_;
    SequenceScheduler sequences_;
    SceneManager scenes_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SaveStore> saves_;
    InputState input_;
    AudioState audio_;
    std::unique_ptr<RandomSource> random_;

    double gameClock_ = 0.0;
    double realClock_ = 0.0;
    double physicsBacklog_ = 0.0;
    uint64_t frameCount_ = 0;
    float deltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    std::vector<PendingDestroy> destroys_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

} // namespace sw
