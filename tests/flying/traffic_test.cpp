// Traffic that waits for the player, a vehicle or an enemy: a trigger volume in the scene holding
// one car (TrafficController) and a trigger volume on the car itself (TrafficStopPlay). Both share
// the rules, so each rule is checked on both.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/assets.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "flying/spin.h"
#include "flying/traffic_controller.h"
#include "flying/traffic_stop_play.h"
#include "kits/path_follower/path_follower.h"

namespace steelwing {
namespace {

// One frame is one physics step, so each trigger report can be looked at on its own.
sw::RuntimeOptions onePhysicsStepAFrame() {
    sw::RuntimeOptions options;
    options.frameSeconds = sw::Runtime::fixedStep;
    return options;
}

constexpr sw::Vec3 farAway{200, 0, 200};

struct Traffic {
    kits::PathFollower* car = nullptr;
    std::function<sw::Vec3()> inTheWay;  // a point inside the trigger volume
    std::function<bool()> wheelsTurning; // every wheel turns
    std::function<bool()> wheelsStill;   // no wheel turns
};

enum class Kind { controllerInScene, stopPlayOnCar };

class TrafficTest : public ::testing::TestWithParam<Kind> {
protected:
    TrafficTest() { sw::Log::setEcho(false); }

    void step(int steps = 1) {
        for (int i = 0; i < steps; ++i) runtime.runFrame();
    }

    static sw::GameObject* held(const std::string& name, sw::GameObject* parent = nullptr) {
        sw::GameObject* o = sw::GameObject::create(name, parent ? &parent->transform() : nullptr);
        o->setActive(false);
        return o;
    }

    // Something that moves only where it is put (kinematic, so two of them never push apart).
    static sw::GameObject* body(const std::string& tag) {
        sw::GameObject* o = held(tag.empty() ? "Untagged" : tag);
        o->setTag(tag);
        o->transform().setPosition(farAway);
        o->addComponent<sw::BoxCollider>();
        o->addComponent<sw::Rigidbody>()->isKinematic = true;
        o->setActive(true);
        return o;
    }

    static void moveTo(sw::GameObject* o, sw::Vec3 at) { o->transform().setPosition(at); }

    // A car driving slowly along +z from the origin.
    static kits::PathFollower* followingPath(sw::GameObject* car) {
        sw::GameObject* end = sw::GameObject::create("PathEnd");
        end->transform().setPosition({0, 0, 100});
        auto* follower = car->addComponent<kits::PathFollower>();
        follower->waypoints = {&end->transform()};
        follower->speed = 1.0f;
        follower->followOnStart = true;
        return follower;
    }

    static sw::BoxCollider* trigger(sw::GameObject* o, sw::Vec3 center, sw::Vec3 size) {
        auto* box = o->addComponent<sw::BoxCollider>();
        box->isTrigger = true;
        box->setCenter(center);
        box->setSize(size);
        return box;
    }

    // The car, and a trigger volume ahead of it that holds it through its path follower; the
    // wheels turn by clip.
    Traffic controllerInScene() {
        sw::GameObject* car = held("TrafficCar");
        kits::PathFollower* follower = followingPath(car);
        auto spinClip = std::make_shared<sw::AnimationClip>("WheelSpin", 0.5f, true);
        std::vector<sw::Animation*> wheels;
        for (const char* name : {"WheelFL", "WheelFR"}) {
            auto* animation = held(name, car)->addComponent<sw::Animation>();
            animation->defaultClip = spinClip;
            animation->gameObject().setActive(true);
            wheels.push_back(animation);
        }
        car->setActive(true);

        sw::GameObject* crossing = held("Crossing");
        crossing->transform().setPosition({0, 0, 20});
        trigger(crossing, {}, {6, 4, 6});
        auto* controller = crossing->addComponent<TrafficController>();
        controller->car = follower;
        for (sw::Animation* w : wheels) controller->wheelAnims.push_back(w);
        crossing->setActive(true);

        auto all = [wheels](bool playing) {
            for (sw::Animation* w : wheels)
                if (w->isPlaying() != playing) return false;
            return true;
        };
        return {follower, [] { return sw::Vec3{0, 0, 20}; }, [all] { return all(true); }, [all] { return all(false); }};
    }

    // A car whose own trigger volume reaches ahead of it; its four wheels, each with a Spin, are
    // its last children, after the body.
    Traffic stopPlayOnCar() {
        sw::GameObject* car = held("TrafficCar");
        kits::PathFollower* follower = followingPath(car);
        trigger(car, {0, 0, 4}, {2, 2, 4});
        car->addComponent<TrafficStopPlay>();
        held("Body", car)->setActive(true);
        std::vector<Spin*> wheels;
        for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
            sw::GameObject* wheel = held(name, car);
            wheels.push_back(wheel->addComponent<Spin>());
            wheel->setActive(true);
        }
        car->setActive(true);

        auto all = [wheels](bool enabled) {
            for (Spin* s : wheels)
                if (s->enabled() != enabled) return false;
            return true;
        };
        auto ahead = [car] { return car->transform().position() + sw::Vec3{0, 0, 4}; };
        return {follower, ahead, [all] { return all(true); }, [all] { return all(false); }};
    }

    Traffic traffic() { return GetParam() == Kind::controllerInScene ? controllerInScene() : stopPlayOnCar(); }

    static bool isHeld(const Traffic& t) { return t.car->isPaused && t.wheelsStill(); }
    static bool isDriving(const Traffic& t) { return !t.car->isPaused && t.car->isFollowing && t.wheelsTurning(); }

    sw::Runtime runtime{onePhysicsStepAFrame()};
};

TEST_P(TrafficTest, APlayerVehicleOrEnemyHoldsTheCarUntilItLeaves) {
    Traffic t = traffic();
    step();
    ASSERT_TRUE(isDriving(t));
    for (const char* tag : {"Player", "Vehicle", "Enemy"}) {
        SCOPED_TRACE(tag);
        sw::GameObject* blocker = body(tag);
        moveTo(blocker, t.inTheWay());
        step();
        EXPECT_TRUE(isHeld(t));
        const sw::Vec3 waitingAt = t.car->transform().position();
        step(30);
        EXPECT_TRUE(isHeld(t));
        EXPECT_EQ(t.car->transform().position(), waitingAt);

        moveTo(blocker, farAway);
        step();
        EXPECT_TRUE(isDriving(t));
        step(10);
        EXPECT_GT(t.car->transform().position().z, waitingAt.z);
    }
}

TEST_P(TrafficTest, OtherBodiesNeverStopTraffic) {
    Traffic t = traffic();
    step();
    for (const char* tag : {"", "Bullet", "Pedestrian", "player"}) {
        SCOPED_TRACE(tag);
        sw::GameObject* passer = body(tag);
        moveTo(passer, t.inTheWay());
        step(3);
        EXPECT_TRUE(isDriving(t));
        moveTo(passer, farAway);
        step();
        EXPECT_TRUE(isDriving(t));
    }
}

// Nothing is counted: the first of two bodies to leave lets the car go, and the one still inside
// holds it again at the next step. (The second body's contact is reported after the first's, so
// its exit comes after the first body's stay in the same step.)
TEST_P(TrafficTest, OneOfTwoBodiesLeavingLetsTheCarGoUntilTheNextStep) {
    Traffic t = traffic();
    step();
    sw::GameObject* robot = body("Player");
    sw::GameObject* enemy = body("Enemy");
    moveTo(robot, t.inTheWay());
    moveTo(enemy, t.inTheWay());
    step();
    ASSERT_TRUE(isHeld(t));

    moveTo(enemy, farAway);
    step();
    EXPECT_TRUE(isDriving(t));
    step();
    EXPECT_TRUE(isHeld(t));

    moveTo(robot, farAway);
    step();
    EXPECT_TRUE(isDriving(t));
}

INSTANTIATE_TEST_SUITE_P(BothTriggers, TrafficTest, ::testing::Values(Kind::controllerInScene, Kind::stopPlayOnCar),
                         [](const ::testing::TestParamInfo<Kind>& param) {
                             return param.param == Kind::controllerInScene ? std::string("TrafficController")
                                                                           : std::string("TrafficStopPlay");
                         });

// Only the last four children, as counted when the car started, are wheels.
TEST(TrafficStopPlayWheels, OnlyTheLastFourChildrenCountedAtStartStopTurning) {
    sw::Log::setEcho(false);
    sw::Runtime runtime{onePhysicsStepAFrame()};
    sw::GameObject* car = sw::GameObject::create("TrafficCar");
    car->setActive(false);
    car->addComponent<kits::PathFollower>();
    auto* box = car->addComponent<sw::BoxCollider>();
    box->isTrigger = true;
    auto* stopPlay = car->addComponent<TrafficStopPlay>();
    std::vector<Spin*> spins;
    for (const char* name : {"Radar", "WheelFL", "WheelFR", "WheelRL", "WheelRR"})
        spins.push_back(sw::GameObject::create(name, &car->transform())->addComponent<Spin>());
    car->setActive(true);
    runtime.runFrame();
    EXPECT_EQ(stopPlay->carChildCount, 5);
    EXPECT_EQ(stopPlay->car.get(), car->getComponent<kits::PathFollower>());

    // A part added later is not a wheel; the wheels keep the places counted at start.
    auto* antenna = sw::GameObject::create("Antenna", &car->transform())->addComponent<Spin>();
    sw::GameObject* robot = sw::GameObject::create("Robot");
    robot->setTag("Player");
    robot->addComponent<sw::BoxCollider>();
    robot->addComponent<sw::Rigidbody>()->isKinematic = true;
    runtime.runFrame();
    EXPECT_TRUE(spins[0]->enabled());
    EXPECT_TRUE(antenna->enabled());
    for (std::size_t i = 1; i < spins.size(); ++i) EXPECT_FALSE(spins[i]->enabled()) << i;

    robot->transform().setPosition(farAway);
    runtime.runFrame();
    for (Spin* s : spins) EXPECT_TRUE(s->enabled());
}

} // namespace
} // namespace steelwing
