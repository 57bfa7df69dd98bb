// Components that go to sleep leave the frame loop's lists and come back at their place: the
// calls of a phase stay in enable order, and a wake during a phase reaches the loop exactly as a
// component that had stayed listed doing nothing would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/frame_lists.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {
namespace {

using Calls = std::vector<std::string>;
Calls calls;

// Records its frame steps and runs test code from them.
class Napper : public Component {
public:
    std::string label;
    std::function<void()> atFrame;
    void onFrame() override {
        calls.push_back(label + ".frame");
        if (atFrame) atFrame();
    }
    SW_COMPONENT(Napper, SW_FIELD(label))
};

// The same with a physics step.
class PhysicsNapper : public Napper {
public:
    void onPhysicsStep() override { calls.push_back(label + ".physics"); }
    SW_COMPONENT(PhysicsNapper, SW_BASE(Napper))
};

// Public: the cases' lambdas arrange the fixture's components.
class FrameListsTest : public ::testing::Test {
public:
    void SetUp() override {
        calls.clear();
        Log::setEcho(false);
    }
    Napper* add(const char* label) {
        auto* n = GameObject::create(label)->addComponent<Napper>();
        n->label = label;
        return n;
    }
    // Four listed and started, then one frame's calls.
    void fourStarted() {
        a = add("a"), b = add("b"), c = add("c"), d = add("d");
        runtime.runFrame();
        calls.clear();
    }
    Calls frame() {
        runtime.runFrame();
        return std::exchange(calls, {});
    }
    Runtime runtime;
    Napper *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(FrameListsTest, WakingPutsEachBackAtItsPlaceInEnableOrder) {
    fourStarted();
    b->sleepFrameSteps();
    c->sleepFrameSteps();
    EXPECT_EQ(frame(), (Calls{"a.frame", "d.frame"}));
    EXPECT_EQ(runtime.frameLists().count(FrameLists::frame), 2u);
    c->wakeFrameSteps();
    b->wakeFrameSteps();
    EXPECT_EQ(frame(), (Calls{"a.frame", "b.frame", "c.frame", "d.frame"}));
}

// A wake from another component's step: before its place is reached it runs in this phase,
// after (or from its own step) it runs from the next frame; a nap within the phase before its
// place leaves it to be called as if it had never slept. Those asleep from an earlier frame have
// no gap left, so waking them moves the entries after them (and the loop's place and end).
TEST_F(FrameListsTest, AWakeDuringThePhaseRunsWhereAStayingComponentWould) {
    struct Case {
        const char* what;
        std::vector<Napper* FrameListsTest::*> asleep; // from the frame before
        std::function<void(FrameListsTest&)> during;    // puts the test's steps in place
        Calls thisFrame;
    };
    using T = FrameListsTest;
    const std::vector<Case> cases = {
        {"a wakes c, not yet reached", {&T::c}, [](T& t) { t.a->atFrame = [&t] { t.c->wakeFrameSteps(); }; },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
        {"d wakes b, already passed", {&T::b}, [](T& t) { t.d->atFrame = [&t] { t.b->wakeFrameSteps(); }; },
         {"a.frame", "c.frame", "d.frame"}},
        {"c wakes b and then a, both passed", {&T::a, &T::b},
         [](T& t) { t.c->atFrame = [&t] { t.b->wakeFrameSteps(), t.a->wakeFrameSteps(); }; }, {"c.frame", "d.frame"}},
        {"a wakes c and then b, neither reached", {&T::b, &T::c},
         [](T& t) { t.a->atFrame = [&t] { t.c->wakeFrameSteps(), t.b->wakeFrameSteps(); }; },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
        {"b wakes a, passed, and d, not reached", {&T::a, &T::d},
         [](T& t) { t.b->atFrame = [&t] { t.a->wakeFrameSteps(), t.d->wakeFrameSteps(); }; },
         {"b.frame", "c.frame", "d.frame"}},
        {"a puts c to sleep and wakes it again", {},
         [](T& t) { t.a->atFrame = [&t] { t.c->sleepFrameSteps(), t.c->wakeFrameSteps(); }; },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
        {"a puts c to sleep, b wakes it", {},
         [](T& t) {
             t.a->atFrame = [&t] { t.c->sleepFrameSteps(); };
             t.b->atFrame = [&t] { t.c->wakeFrameSteps(); };
         },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
        {"b sleeps in its step and wakes in it", {},
         [](T& t) { t.b->atFrame = [&t] { t.b->sleepFrameSteps(), t.b->wakeFrameSteps(); }; },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
        {"b sleeps in its step, d wakes it", {},
         [](T& t) {
             t.b->atFrame = [&t] { t.b->sleepFrameSteps(); };
             t.d->atFrame = [&t] { t.b->wakeFrameSteps(); };
         },
         {"a.frame", "b.frame", "c.frame", "d.frame"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fourStarted();
        for (Napper* T::*n : k.asleep) (this->*n)->sleepFrameSteps();
        frame();
        k.during(*this);
        EXPECT_EQ(frame(), k.thisFrame);
        for (Napper* n : {a, b, c, d}) n->atFrame = nullptr;
        EXPECT_EQ(frame(), (Calls{"a.frame", "b.frame", "c.frame", "d.frame"})) << "every one awake, in order";
        for (Napper* n : {a, b, c, d}) GameObject::destroy(&n->gameObject());
        frame();
    }
}

// Disabling while asleep keeps the wish; enabled again, it is listed as the newest once awake.
TEST_F(FrameListsTest, DisabledWhileAsleepComesBackAsTheNewestEnable) {
    fourStarted();
    b->sleepFrameSteps();
    frame();
    b->setEnabled(false);
    b->setEnabled(true);
    EXPECT_EQ(frame(), (Calls{"a.frame", "c.frame", "d.frame"})) << "still asleep";
    b->setEnabled(false);
    b->wakeFrameSteps(); // while disabled: only the wish
    EXPECT_EQ(frame(), (Calls{"a.frame", "c.frame", "d.frame"}));
    b->setEnabled(true);
    EXPECT_EQ(frame(), (Calls{"a.frame", "c.frame", "d.frame", "b.frame"}));
}

// Enabled during a phase (by a step that wakes it too) it waits for the next frame, and comes
// after those enabled before it.
TEST_F(FrameListsTest, EnabledAndWokenDuringThePhaseWaitsForTheNextFrame) {
    fourStarted();
    c->sleepFrameSteps();
    c->setEnabled(false);
    b->atFrame = [this] {
        c->setEnabled(true);
        c->wakeFrameSteps();
    };
    EXPECT_EQ(frame(), (Calls{"a.frame", "b.frame", "d.frame"}));
    b->atFrame = nullptr;
    EXPECT_EQ(frame(), (Calls{"a.frame", "b.frame", "d.frame", "c.frame"}));
}

TEST_F(FrameListsTest, DestroyedWhileAsleepLeavesNothingBehind) {
    fourStarted();
    Handle<Napper> asleep = b;
    b->sleepFrameSteps();
    frame();
    GameObject::destroy(&b->gameObject());
    EXPECT_EQ(frame(), (Calls{"a.frame", "c.frame", "d.frame"}));
    EXPECT_FALSE(asleep);
    // The next components take its memory and places.
    add("e");
    frame();
    EXPECT_EQ(frame(), (Calls{"a.frame", "c.frame", "d.frame", "e.frame"}));
}

// Sleep covers every phase the class takes part in, and a component enabled asleep starts as
// usual but takes no step until it wakes.
TEST_F(FrameListsTest, AsleepFromEnableStartsButTakesNoStepOfAnyPhase) {
    GameObject* o = GameObject::create("n");
    o->setActive(false);
    auto* n = o->addComponent<PhysicsNapper>();
    n->label = "n";
    n->sleepFrameSteps();
    o->setActive(true);
    runtime.runFrame(); // a frame of 1/60 s: maybe no physics step
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_TRUE(n->isStarted());
    EXPECT_EQ(std::exchange(calls, {}), Calls{});
    n->wakeFrameSteps();
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(calls.back(), "n.frame");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "n.physics"), calls.end());
}

// The engine's own idle components: an animation that plays nothing and a silent sound source
// leave the frame list after one idle step, and play() brings them back.
TEST_F(FrameListsTest, IdleAnimationsAndSoundSourcesSleepUntilTheyPlay) {
    auto* animation = GameObject::create("animated")->addComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("wave", 0.05f, false);
    animation->clips.push_back(clip);
    auto* source = GameObject::create("speaker")->addComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("hum", 0.05f);
    runtime.runFrame();
    runtime.runFrame();
    EXPECT_EQ(runtime.frameLists().count(FrameLists::frame), 0u);
    ASSERT_TRUE(animation->play("wave"));
    source->play();
    EXPECT_EQ(runtime.frameLists().count(FrameLists::frame), 2u);
    int frames = 0;
    while ((animation->isPlaying() || source->isPlaying()) && frames < 100) runtime.runFrame(), ++frames;
    EXPECT_EQ(frames, 3) << "each plays for the frames after the one that started it";
    runtime.runFrame();
    EXPECT_EQ(runtime.frameLists().count(FrameLists::frame), 0u);
    source->pause();
    source->playOneShot(std::make_shared<AudioClip>("click", 0.05f));
    runtime.runFrame();
    EXPECT_EQ(source->oneShotsPlaying(), 1u) << "held by the pause";
    source->unPause();
    for (int i = 0; i < 5; ++i) runtime.runFrame();
    EXPECT_EQ(source->oneShotsPlaying(), 0u);
}

} // namespace
} // namespace sw
