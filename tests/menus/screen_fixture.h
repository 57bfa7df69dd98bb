#pragma once
// What the tests of the splash, the loading screens and the ambient scripts share: a fresh run per
// test at a chosen frame duration, objects built by hand as a scene would build them, and the
// game clock counted from a chosen moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "state/game_constants.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {

class ScreenTest : public ::testing::Test {
protected:
    static constexpr double frame = 1.0 / 60.0;

    ScreenTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        GameConstants::resetForTests();
        restart(frame);
    }
    ~ScreenTest() override {
        runtime.reset();
        GameConstants::resetForTests();
    }

    // A new run whose frames last `frameSeconds` of real time.
    void restart(double frameSeconds) {
        runtime.reset();
        sw::RuntimeOptions options;
        options.frameSeconds = frameSeconds;
        runtime = std::make_unique<sw::Runtime>(options);
    }

    static sw::GameObject* object(const std::string& name, sw::GameObject* parent = nullptr, bool active = true) {
        return sw::testing::newObject(name, parent, active);
    }
    // An object built inactive, so its components get their fields before they come up.
    static sw::GameObject* held(const std::string& name, sw::GameObject* parent = nullptr) {
        return object(name, parent, false);
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime->runFrame();
    }
    void markStart() { start = runtime->gameClock(); }
    double sinceStart() const { return runtime->gameClock() - start; }
    void runUntil(double seconds) {
        while (sinceStart() < seconds - 1e-6) runtime->runFrame();
    }

    std::unique_ptr<sw::Runtime> runtime;
    double start = 0.0;
};

} // namespace steelwing::testing
