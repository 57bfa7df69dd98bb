#pragma once
// What the tests of the objective triggers, the tutorial and the set pieces share: a fresh run and
// run state per test, objects built by hand as a scene would build them, a robot body that steps
// into trigger volumes, a sound service with the sources the set pieces use, and the game clock
// counted from a chosen moment.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"
#include "tests/support/event_listener.h"
#include "tests/support/scene_lookup.h"

namespace steelwing::testing {

using sw::testing::Listener;

// Counts the raises of an event with no arguments.
class RaiseCounter {
public:
    explicit RaiseCounter(sw::Event<void()>& event) : listener_(event, [this] { ++count; }) {}
    int count = 0;

private:
    Listener<void()> listener_;
};

class ScenePieceTest : public ::testing::Test {
protected:
    ScenePieceTest() {
        sw::Log::setEcho(false);
        sw::Log::clear();
        GameConstants::resetForTests();
    }
    ~ScenePieceTest() override { GameConstants::resetForTests(); }

    static sw::GameObject* object(const std::string& name, sw::GameObject* parent = nullptr, bool active = true) {
        return sw::testing::newObject(name, parent, active);
    }
    // An object built inactive, so its components get their fields before they come up.
    static sw::GameObject* held(const std::string& name, sw::GameObject* parent = nullptr) {
        return object(name, parent, false);
    }
    static sw::BoxCollider* triggerVolume(sw::GameObject* o, sw::Vec3 size = {2, 2, 2}) {
        auto* box = o->addComponent<sw::BoxCollider>();
        box->setSize(size);
        box->isTrigger = true;
        return box;
    }
    // A body that moves only where it is put, tagged as the robot (or as something else).
    static sw::GameObject* body(const std::string& tag, sw::Vec3 position = {100, 0, 100}) {
        sw::GameObject* o = held(tag + "Body");
        o->setTag(tag);
        o->transform().setPosition(position);
        o->addComponent<sw::BoxCollider>();
        o->addComponent<sw::Rigidbody>()->useGravity = false;
        o->setActive(true);
        return o;
    }
    // Puts `mover` at `position` and runs frames until a physics step has seen it there.
    void stepTo(sw::GameObject* mover, sw::Vec3 position) {
        mover->transform().setPosition(position);
        runFrames(2);
    }
    // In and out again: a second entry.
    void stepInAndOut(sw::GameObject* mover, sw::Vec3 inside) {
        const sw::Vec3 outside = mover->transform().position();
        stepTo(mover, inside);
        stepTo(mover, outside);
    }

    // The sound service with one source for each sound named by a set piece.
    SoundManager* soundService() {
        sw::GameObject* root = held("SoundManager");
        auto* manager = root->addComponent<SoundManager>();
        auto source = [root](const char* name) {
            auto* s = object(name, root)->addComponent<sw::AudioSource>();
            s->playOnAwake = false;
            s->clip = std::make_shared<sw::AudioClip>(name, 30.0f);
            return sw::Handle<sw::AudioSource>(s);
        };
        manager->gp = source("GameMusic");
        manager->carEngine = source("CarEngine");
        manager->carCrash = source("CarCrash");
        manager->ignitionFailure = source("IgnitionFailure");
        manager->ouch = source("Ouch");
        manager->blastSound = source("Blast");
        root->setActive(true);
        return manager;
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    void markStart() { start = runtime.gameClock(); }
    double sinceStart() const { return runtime.gameClock() - start; }
    // Runs frames until `seconds` of game time have passed since markStart().
    void runUntil(double seconds) {
        while (sinceStart() < seconds - 1e-6) runtime.runFrame();
    }
    // Runs frames until `condition` holds (at most `limit` seconds); the time it took.
    double runUntilTrue(const std::function<bool()>& condition, double limit = 60.0) {
        while (!condition() && sinceStart() < limit) runtime.runFrame();
        return sinceStart();
    }

    // Something a timed sequence does, and when (seconds after markStart()).
    struct Moment {
        std::string what;
        double at;
        std::function<bool()> happened;
    };
    // Runs until `until` seconds after markStart() and checks that each moment first held within
    // `slack` of its time (a chain of waits may each end a frame late).
    void expectMoments(const std::vector<Moment>& moments, double until, double slack = 0.1) {
        std::vector<double> first(moments.size(), -1.0);
        auto note = [&] {
            for (std::size_t i = 0; i < moments.size(); ++i)
                if (first[i] < 0.0 && moments[i].happened()) first[i] = sinceStart();
        };
        note();
        while (sinceStart() < until - 1e-6) {
            runtime.runFrame();
            note();
        }
        for (std::size_t i = 0; i < moments.size(); ++i) {
            if (first[i] < 0.0)
                ADD_FAILURE() << moments[i].what << ": never happened (due at " << moments[i].at << " s)";
            else
                EXPECT_NEAR(first[i], moments[i].at, slack) << moments[i].what;
        }
    }

    static constexpr double frame = 1.0 / 60.0;

    sw::Runtime runtime;
    double start = 0.0;
};

} // namespace steelwing::testing
