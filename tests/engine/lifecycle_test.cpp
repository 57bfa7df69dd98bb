#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw {
namespace {

std::vector<std::string> calls;

class Recorder : public Component {
public:
    std::string label = "?";
    void onCreated() override { calls.push_back(label + ".created"); }
    void onEnabled() override { calls.push_back(label + ".enabled"); }
    void onStarted() override { calls.push_back(label + ".started"); }
    void onFrame() override { calls.push_back(label + ".frame"); }
    void onDisabled() override { calls.push_back(label + ".disabled"); }
    void onDestroyed() override { calls.push_back(label + ".destroyed"); }
    SW_COMPONENT(Recorder, SW_FIELD(label))
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Log::setEcho(false);
    }
    Runtime runtime;
};

Recorder* addRecorder(GameObject* o, const char* label) {
    auto* r = o->addComponent<Recorder>();
    r->label = label;
    return r;
}

TEST_F(LifecycleTest, ActivationRunsParentBeforeChildrenAtOnce) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", &parent->transform());
    addRecorder(parent, "p");
    addRecorder(child, "c");
    EXPECT_TRUE(calls.empty());
    parent->setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.created", "p.enabled", "c.created", "c.enabled"}));
    calls.clear();
    runtime.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.started", "c.started", "p.frame", "c.frame"}));
    calls.clear();
    parent->setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.disabled", "c.disabled"}));
}

TEST_F(LifecycleTest, DestructionAtEndOfFrameEmptiesHandles) {
    GameObject* o = GameObject::create("o");
    Handle<Recorder> h = addRecorder(o, "r");
    Handle<GameObject> ho = o;
    runtime.runFrame();
    calls.clear();
    GameObject::destroy(o);
    EXPECT_TRUE(h);
    runtime.runFrame();
    EXPECT_FALSE(h);
    EXPECT_FALSE(ho);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.frame", "r.disabled", "r.destroyed"}));
}

class Waiter : public Component {
public:
    std::vector<double> stamps;
    Sequence run(float seconds) {
        stamps.push_back(Time::time());
        co_await wait(seconds);
        stamps.push_back(Time::time());
    }
    SW_COMPONENT(Waiter)
};

TEST_F(LifecycleTest, WaitEndsInFirstFrameWhoseClockHasPassed) {
    GameObject* o = GameObject::create("o");
    auto* w = o->addComponent<Waiter>();
    w->startSequence(w->run(1.5f));
    ASSERT_EQ(w->stamps.size(), 1u);
    int frames = 0;
    while (w->stamps.size() < 2 && frames < 1000) {
        runtime.runFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 90);
}

} // namespace
} // namespace sw
