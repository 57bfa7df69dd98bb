#pragma once
// What the kit tests share: a fresh run per test, frame stepping and event listeners that
// unsubscribe themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/event.h"
#include "engine/game_object.h"
#include "tests/support/event_listener.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace kits::testing {

using sw::testing::Listener;

class KitTest : public ::testing::Test {
protected:
    KitTest() { sw::Log::setEcho(false); }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    // Whole frames covering `seconds` of game time at time scale 1.
    void runSeconds(double seconds) {
        runFrames(static_cast<int>(std::ceil(seconds / runtime.options().frameSeconds - 1e-6)));
    }

    static sw::GameObject* object(const char* name, sw::Vec3 position = {}, const char* tag = "") {
        sw::GameObject* o = sw::GameObject::create(name);
        o->transform().setPosition(position);
        o->setTag(tag);
        return o;
    }
    static sw::BoxCollider* box(sw::GameObject* o, sw::Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto* c = o->addComponent<sw::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    static sw::Rigidbody* body(sw::GameObject* o, bool gravity = false) {
        auto* b = o->addComponent<sw::Rigidbody>();
        b->useGravity = gravity;
        return b;
    }

    sw::Runtime runtime;
};

} // namespace kits::testing
