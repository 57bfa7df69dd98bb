#pragma once
// What the robot tests share: a fresh run and run state per test, frame stepping, listeners that
// unsubscribe themselves, and a robot put together as the scene puts it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/animation/animator.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "kits/character_controller/hero_camera.h"
#include "robot/hero_controller_extension.h"
#include "robot/robot_hero_ctrl.h"
#include "state/game_constants.h"
#include "tests/support/event_listener.h"
#include "tests/support/runtime_test.h"

namespace steelwing::testing {

using sw::testing::Listener;

// Counts the raises of an event with no arguments.
class Counter {
public:
    explicit Counter(sw::Event<void()>& event) : listener_(event, [this] { ++count; }) {}
    int count = 0;

private:
    Listener<void()> listener_;
};

struct Robot {
    sw::GameObject* object = nullptr;
    RobotHeroCtrl* ctrl = nullptr;
    HeroControllerExtension* extension = nullptr;
    kits::HeroCamera* camera = nullptr;
    sw::Animator* animator = nullptr;
    sw::Rigidbody* body = nullptr;
};

class RobotTest : public sw::testing::RuntimeTest {
protected:
    RobotTest() { GameConstants::resetForTests(); }
    ~RobotTest() override { GameConstants::resetForTests(); }

    static std::shared_ptr<sw::AnimatorController> controllerSet(const char* name) {
        return std::make_shared<sw::AnimatorController>(name);
    }

    // The robot standing on a floor, its fields set before it comes up (as a scene sets them).
    Robot makeRobot(float healthLeft = 100.0f, float totalHealth = 100.0f) {
        box(object("Floor", {0, -0.5f, 0}), {100, 1, 100});
        Robot r;
        r.object = object("Robot", {0, 1, 0}, "Player");
        r.object->setActive(false);
        box(r.object, {1, 2, 1});
        r.body = r.object->addComponent<sw::Rigidbody>();
        r.animator = r.object->addComponent<sw::Animator>();
        r.camera = r.object->addComponent<kits::HeroCamera>();
        r.ctrl = r.object->addComponent<RobotHeroCtrl>();
        r.ctrl->a = r.animator;
        r.ctrl->animCtrl = {controllerSet("base"), controllerSet("climb"), controllerSet("swim"),
                            controllerSet("fly"), controllerSet("baseCarrying"), controllerSet("flyCarrying")};
        r.animator->runtimeAnimatorController = r.ctrl->animCtrl.baseC;
        r.extension = r.object->addComponent<HeroControllerExtension>();
        r.extension->healthLeft = healthLeft;
        r.extension->totalHealth = totalHealth;
        r.object->setActive(true);
        return r;
    }
};

} // namespace steelwing::testing
