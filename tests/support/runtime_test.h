#pragma once
// Test fixture base: a quiet run of the engine with helpers to step it and to build small scenes
// in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace sw::testing {

class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() { Log::setEcho(false); }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.runFrame();
    }
    // Whole frames covering `seconds` of game time at time scale 1.
    void runSeconds(double seconds) {
        runFrames(static_cast<int>(std::ceil(seconds / runtime.options().frameSeconds - 1e-6)));
    }

    static GameObject* object(const char* name, Vec3 position = {}, const char* tag = "",
                              Transform* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        o->transform().setPosition(position);
        o->setTag(tag);
        return o;
    }
    static BoxCollider* box(GameObject* o, Vec3 size = {1, 1, 1}, bool trigger = false) {
        auto* c = o->addComponent<BoxCollider>();
        c->setSize(size);
        c->isTrigger = trigger;
        return c;
    }
    static Rigidbody* body(GameObject* o, bool gravity = false) {
        auto* b = o->addComponent<Rigidbody>();
        b->useGravity = gravity;
        return b;
    }

    Runtime runtime;
};

} // namespace sw::testing
