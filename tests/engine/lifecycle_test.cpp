/*
 * Checks when the engine calls a component's hooks, when destroyed objects go away and when timed
 * sequences stop, by comparing logs of calls with exact lists. Recorder and Scripted append
 * "label.hook" strings to the shared list calls, and Scripted also runs test code from inside a
 * hook. A test builds objects with addLabelled, drives them with setActive, setEnabled, destroy or
 * runFrame, then reads the log. Since the log is global, a test empties it with take or clear
 * before the step it wants to judge. Expected frame counts rest on a frame step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"

namespace sw {
namespace {

using Calls = std::vector<std::string>;
Calls calls;
// The label the next recorder takes, so that one added to an active object is named in onCreated.
std::string nextLabel = "?";

// Logs each hook under its label. The label is copied from nextLabel while the object is being
// constructed, because on an active object onCreated runs inside addComponent, before a caller
// could set a field on the returned pointer.
class Recorder : public Component {
public:
    std::string label = nextLabel;
    void onCreated() override { calls.push_back(label + ".created"); }
    void onEnabled() override { calls.push_back(label + ".enabled"); }
    void onStarted() override { calls.push_back(label + ".started"); }
    void onFrame() override { calls.push_back(label + ".frame"); }
    void onDisabled() override { calls.push_back(label + ".disabled"); }
    void onDestroyed() override { calls.push_back(label + ".destroyed"); }
    void onApplicationQuit() override { calls.push_back(label + ".quit"); }
    SW_COMPONENT(Recorder, SW_FIELD(label))
};

// Records its own hooks and runs test code from them.
class Scripted : public Component {
public:
    std::string label = nextLabel;
    // Each may stay empty. The hooks test them before calling, since calling an empty
    // std::function throws. atPhysics is stored here but run only by PhysicsScripted.
    std::function<void()> atStart, atPhysics, atFrame;
    void onCreated() override { calls.push_back(label + ".created"); }
    void onEnabled() override { calls.push_back(label + ".enabled"); }
    void onStarted() override {
        // Logged before the script runs, so calls the script sets off appear after this entry. The
        // frame and physics hooks keep the same order.
        calls.push_back(label + ".started");
        if (atStart) atStart();
    }
    void onFrame() override {
        calls.push_back(label + ".frame");
        if (atFrame) atFrame();
    }
    void onDisabled() override { calls.push_back(label + ".disabled"); }
    SW_COMPONENT(Scripted, SW_FIELD(label))
};

// The same with a physics step (the frame loop visits only the phases a class overrides).
class PhysicsScripted : public Scripted {
public:
    void onPhysicsStep() override {
        calls.push_back(label + ".physics");
        if (atPhysics) atPhysics();
    }
    SW_COMPONENT(PhysicsScripted, SW_BASE(Scripted))
};

// GoogleTest builds a new fixture, and so a new Runtime, for each test. The call log is global and
// outlives the fixture, which is why SetUp has to clear it: entries left by the test before would
// otherwise spoil the first comparison.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Log::setEcho(false);
    }
    // The calls since the last take.
    Calls take() { return std::exchange(calls, {}); }
    Runtime runtime;
};

// Sets nextLabel just for the one addComponent call and then puts "?" back, so a recorder added
// without this helper shows up as "?" instead of borrowing an earlier name. The type defaults to
// Recorder; tests that need scripts name another.
template <class T = Recorder>
T* addLabelled(GameObject* o, const char* label) {
    nextLabel = label;
    auto* r = o->addComponent<T>();
    nextLabel = "?";
    return r;
}

// Creation and enabling run inside setActive, and the parent gets both before its child gets
// either. Starting waits for the next frame, where both starts come before the first frame step.
TEST_F(LifecycleTest, ActivationRunsParentBeforeChildrenAtOnce) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", &parent->transform());
    addLabelled(parent, "p");
    addLabelled(child, "c");
    EXPECT_TRUE(calls.empty());
    parent->setActive(true);
    EXPECT_EQ(calls, (Calls{"p.created", "p.enabled", "c.created", "c.enabled"}));
    calls.clear();
    runtime.runFrame();
    EXPECT_EQ(calls, (Calls{"p.started", "c.started", "p.frame", "c.frame"}));
    calls.clear();
    parent->setActive(false);
    EXPECT_EQ(calls, (Calls{"p.disabled", "c.disabled"}));
}

// One tree, a script of activations, and what each call must have run before it returned.
TEST_F(LifecycleTest, ActivationAndDeactivationReachTheWholeActiveTreeImmediately) {
    GameObject* root = GameObject::create("root");
    root->setActive(false);
    GameObject* a = GameObject::create("a", &root->transform());
    GameObject* b = GameObject::create("b", &root->transform());
    GameObject* grand = GameObject::create("grand", &a->transform());
    // Switched off by its own flag, so activating the root must pass over it until that flag is
    // set again.
    b->setActive(false);
    // Two components on one object show that they are called in the order they were added.
    addLabelled(root, "r1");
    addLabelled(root, "r2");
    addLabelled(a, "a");
    addLabelled(b, "b");
    addLabelled(grand, "g");
    ASSERT_TRUE(calls.empty()) << "nothing runs under an inactive root";

    struct Step {
        const char* what;
        std::function<void()> act;
        Calls expected;
    };
    // The steps build on each other, so their order matters. For example, b is switched on while
    // the root is off and logs nothing; its creation then shows up in the re-activation step,
    // where the others are only enabled again. The order is depth first: g, under a, comes before
    // b.
    const std::vector<Step> steps = {
        {"first activation", [&] { root->setActive(true); },
         {"r1.created", "r1.enabled", "r2.created", "r2.enabled", "a.created", "a.enabled", "g.created", "g.enabled"}},
        {"setting an active flag again", [&] { root->setActive(true); }, {}},
        {"deactivation", [&] { root->setActive(false); }, {"r1.disabled", "r2.disabled", "a.disabled", "g.disabled"}},
        {"activating a child under an inactive parent", [&] { b->setActive(true); }, {}},
        {"re-activation", [&] { root->setActive(true); },
         {"r1.enabled", "r2.enabled", "a.enabled", "g.enabled", "b.created", "b.enabled"}},
        {"deactivating a middle object", [&] { a->setActive(false); }, {"a.disabled", "g.disabled"}},
        {"re-activating it", [&] { a->setActive(true); }, {"a.enabled", "g.enabled"}},
    };
    for (const Step& step : steps) {
        // take empties the log after each step, so the next expected list holds only what that
        // step caused.
        step.act();
        EXPECT_EQ(take(), step.expected) << step.what;
    }
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(grand->activeInHierarchy());
}

// Activation creates a disabled component but goes no further. Enabling it later on the active
// object logs "enabled" at once, while "started" waits for the next frame and comes just before
// its first frame step.
TEST_F(LifecycleTest, ComponentDisabledBeforeActivationIsCreatedButNeitherEnabledNorStarted) {
    GameObject* o = GameObject::create("o");
    o->setActive(false);
    Recorder* r = addLabelled(o, "r");
    r->setEnabled(false);
    o->setActive(true);
    EXPECT_EQ(take(), (Calls{"r.created"}));
    for (int i = 0; i < 3; ++i) runtime.runFrame();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(r->isStarted());

    r->setEnabled(true);
    EXPECT_EQ(take(), (Calls{"r.enabled"}));
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"r.started", "r.frame"}));
    // Switching off and on between two frames repeats the disabled and enabled hooks, but the next
    // frame goes straight to the frame step with no second start.
    o->setActive(false);
    o->setActive(true);
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"r.disabled", "r.enabled", "r.frame"})) << "created and started only once";
}

TEST_F(LifecycleTest, ComponentAddedToAnActiveObjectIsCreatedAtOnceAndStartsNextFrame) {
    GameObject* o = GameObject::create("o");
    addLabelled(o, "first");
    runtime.runFrame();
    // Drops the calls of "first", which has now started, so that only the newcomer's start can
    // appear below.
    take();
    addLabelled(o, "added");
    EXPECT_EQ(take(), (Calls{"added.created", "added.enabled"}));
    runtime.runFrame();
    // The newcomer starts before any frame step of that frame, even the one of the component added
    // earlier.
    EXPECT_EQ(take(), (Calls{"added.started", "first.frame", "added.frame"}));
}

// A component that joins during a frame step takes no part in that step; it starts before the
// first step of the next frame.
TEST_F(LifecycleTest, ComponentJoiningDuringAFrameStepStartsNextFrame) {
    using Join = std::function<void()>;
    // A way of joining. prepare sets up the object and returns the action that brings "late" in;
    // the stepper runs that action from within its frame step.
    struct Case {
        const char* how;
        std::function<Join(GameObject&)> prepare; // returns what the frame step does
    };
    const std::vector<Case> cases = {
        {"enabled", [](GameObject& o) -> Join {
             Recorder* late = addLabelled(&o, "late");
             late->setEnabled(false);
             return [late] { late->setEnabled(true); };
         }},
        {"added", [](GameObject& o) -> Join { return [&o] { addLabelled(&o, "late"); }; }},
        {"activated", [](GameObject& o) -> Join {
             GameObject* child = GameObject::create("child", &o.transform());
             child->setActive(false);
             addLabelled(child, "late");
             return [child] { child->setActive(true); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* o = GameObject::create(c.how);
        Join join = c.prepare(*o);
        auto* stepper = addLabelled<Scripted>(o, "s");
        // The exchange empties join before calling it, so the action runs once. Another call would
        // throw on the empty function, which is why atFrame is cleared before the second frame.
        stepper->atFrame = [&join] { std::exchange(join, nullptr)(); };
        take();
        runtime.runFrame();
        Calls first = take();
        // Guards the back() call below, which is undefined on an empty vector.
        ASSERT_FALSE(first.empty());
        // Being the last entry also rules out a start or a frame step of "late" in this same
        // frame.
        EXPECT_EQ(first.back(), "late.enabled");
        EXPECT_EQ(std::count(first.begin(), first.end(), "late.frame"), 0);
        stepper->atFrame = nullptr;
        runtime.runFrame();
        // In the "enabled" case "late" was added to the object before "s", yet it steps after it,
        // because it was enabled again later. Code that changes how components are listed for
        // stepping must keep this.
        EXPECT_EQ(take(), (Calls{"late.started", "s.frame", "late.frame"}));
        // Destroyed and flushed with one more frame, so the next case starts without this case's
        // components in the log.
        GameObject::destroy(o);
        runtime.runFrame();
        take();
    }
}

TEST_F(LifecycleTest, StartedComesBeforeTheFirstPhysicsStep) {
    // With dt 1/60 the first frame has no physics step and the next ones have one each, so the
    // components added now meet a physics step before the frame's start step.
    runtime.runFrame();
    GameObject* o = GameObject::create("o");
    auto* first = addLabelled<PhysicsScripted>(o, "a");
    auto* second = addLabelled<PhysicsScripted>(o, "b");
    // Created and enabled by addLabelled, then disabled here, so its first start is still owed
    // when the physics step of "a" enables it.
    second->setEnabled(false);
    first->atPhysics = [&] { second->setEnabled(true); };
    take();
    runtime.runFrame();
    // The start of "b" falls between the physics step and the frame step. Starts are thus handled
    // again after physics, and "b" misses the physics step in which it joined but not the frame
    // step that follows.
    EXPECT_EQ(take(), (Calls{"a.started", "a.physics", "b.enabled", "b.started", "a.frame", "b.frame"}));
    runtime.runFrame();
    // The script calls setEnabled(true) again here, and on an enabled component that logs nothing.
    EXPECT_EQ(take(), (Calls{"a.physics", "b.physics", "a.frame", "b.frame"}));
}

class SequenceOwner : public Component {
public:
    int resumed = 0;
    // The count goes up only if the wait is allowed to end, so resumed stays 0 when the sequence
    // is stopped in time.
    Sequence waitThenCount() {
        co_await wait(0.1f);
        ++resumed;
    }
    SW_COMPONENT(SequenceOwner)
};

// Every way a component stops taking part ends its timed sequences.
TEST_F(LifecycleTest, LeavingTheActiveHierarchyStopsSequences) {
    struct Case {
        const char* how;
        std::function<void(GameObject& root, GameObject& child, SequenceOwner&)> stop;
    };
    // Three cases leave the component alive but out of play, and three destroy it directly or
    // through its object or parent.
    const std::vector<Case> cases = {
        {"parent deactivated", [](GameObject& root, GameObject&, SequenceOwner&) { root.setActive(false); }},
        {"own object deactivated", [](GameObject&, GameObject& child, SequenceOwner&) { child.setActive(false); }},
        {"component disabled", [](GameObject&, GameObject&, SequenceOwner& s) { s.setEnabled(false); }},
        {"component destroyed", [](GameObject&, GameObject&, SequenceOwner& s) { GameObject::destroy(&s); }},
        {"object destroyed", [](GameObject&, GameObject& child, SequenceOwner&) { GameObject::destroy(&child); }},
        {"parent destroyed", [](GameObject& root, GameObject&, SequenceOwner&) { GameObject::destroy(&root); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* root = GameObject::create("root");
        GameObject* child = GameObject::create("child", &root->transform());
        auto* owner = child->addComponent<SequenceOwner>();
        // Both ways of timing are covered, a coroutine and a delayed callback. The callback holds
        // a plain pointer to its owner, so running it after the owner is destroyed would write to
        // freed memory.
        SequenceHandle first = owner->startSequence(owner->waitThenCount());
        SequenceHandle second = owner->callAfter(0.1f, [owner] { ++owner->resumed; });
        ASSERT_TRUE(first.running());
        ASSERT_TRUE(second.running());
        // The destroying cases leave the plain pointers dangling, so from here on the test asks
        // handles.
        Handle<SequenceOwner> watch = owner;
        Handle<GameObject> rootLeft = root;
        c.stop(*root, *child, *owner);
        // One frame lets destruction happen at its end. At 1/60 s it is far short of the 0.1 s
        // wait, so a sequence that no longer runs was stopped and did not simply finish.
        runtime.runFrame();
        EXPECT_FALSE(first.running());
        EXPECT_FALSE(second.running());
        // Twenty frames are about 0.33 s, well past the 0.1 s at which either sequence would have
        // resumed.
        for (int i = 0; i < 20; ++i) runtime.runFrame();
        if (watch) {
            EXPECT_EQ(watch->resumed, 0);
        }
        EXPECT_EQ(runtime.sequences().pendingCount(), 0u);
        GameObject::destroy(rootLeft.get());
        runtime.runFrame();
    }
}

// Destroying the root object empties the handles to its component, its transform, its child and
// the child's transform, but only once the frame has ended.
TEST_F(LifecycleTest, DestructionAtEndOfFrameEmptiesHandles) {
    GameObject* o = GameObject::create("o");
    GameObject* child = GameObject::create("child", &o->transform());
    Handle<Recorder> h = addLabelled(o, "r");
    addLabelled(child, "c");
    Handle<GameObject> ho = o;
    Handle<GameObject> hc = child;
    Handle<Transform> ht = &o->transform();
    Handle<Transform> hct = &child->transform();
    runtime.runFrame();
    calls.clear();
    GameObject::destroy(o);
    EXPECT_TRUE(h);
    EXPECT_TRUE(ho);
    runtime.runFrame();
    EXPECT_FALSE(h);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(ht);
    EXPECT_FALSE(hct);
    // Both still take the frame's step. The whole tree is then disabled before any of it hears of
    // its destruction.
    EXPECT_EQ(calls, (Calls{"r.frame", "c.frame", "r.disabled", "c.disabled", "r.destroyed", "c.destroyed"}));
}

// An earlier component's frame step destroys a later one and disables another: destruction
// waits for the end of the frame, so the destroyed one still takes this step; the disabled one
// is skipped at once. The next frame runs without either.
TEST_F(LifecycleTest, ComponentDestroyedOrDisabledByAnEarlierFrameStep) {
    GameObject* o = GameObject::create("o");
    auto* first = addLabelled<Scripted>(o, "s");
    Handle<Recorder> destroyed = addLabelled(GameObject::create("d"), "d");
    Recorder* disabled = addLabelled(GameObject::create("x"), "x");
    Recorder* after = addLabelled(GameObject::create("a"), "a");
    runtime.runFrame();
    take();
    first->atFrame = [&] {
        GameObject::destroy(destroyed.get());
        disabled->setEnabled(false);
    };
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"s.frame", "x.disabled", "d.frame", "a.frame", "d.disabled", "d.destroyed"}));
    EXPECT_FALSE(destroyed);
    // Cleared before the next frame, since the script would otherwise fetch the object from a
    // handle that is now empty.
    first->atFrame = nullptr;
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"s.frame", "a.frame"}));
    EXPECT_TRUE(after->isActiveAndEnabled());
}

// Components come from slabs, so a new component takes the memory of one destroyed before it;
// a handle to the destroyed one still reads empty and never names the newcomer.
TEST_F(LifecycleTest, AHandleToADestroyedComponentStaysEmptyWhenItsMemoryIsReused) {
    GameObject* o = GameObject::create("o");
    Recorder* old = addLabelled(o, "old");
    // Kept as a bare address to compare with later; nothing reads through it once the component is
    // gone.
    const void* oldAddress = old;
    Handle<Recorder> h = old;
    Handle<Component> asComponent = old;
    GameObject::destroy(old);
    runtime.runFrame();
    ASSERT_FALSE(h);
    Recorder* newcomer = addLabelled(o, "new");
    // Confirms that the slot really was reused; without that, the handle checks below would not
    // cover the case they are meant for.
    EXPECT_EQ(static_cast<const void*>(newcomer), oldAddress);
    EXPECT_FALSE(h);
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(h == Handle<Recorder>(newcomer));
    EXPECT_EQ(Handle<Recorder>(newcomer).get(), newcomer);
    EXPECT_EQ(o->getComponent<Recorder>(), newcomer);
}

#ifdef SW_SLAB_POISON
// Under AddressSanitizer a freed component's slot is poisoned until it is handed out again, so a
// read through a pointer kept past destruction is still reported.
TEST_F(LifecycleTest, ReadingAFreedComponentIsReportedUnderAddressSanitizer) {
    // In this style the child process runs the test binary afresh instead of only forking, which
    // suits programs that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Recorder* kept = addLabelled(GameObject::create("o"), "kept");
    GameObject::destroy(kept);
    runtime.runFrame();
    // Copying the label reads the freed slot. The second argument is matched against what the
    // dying process writes to its error output.
    EXPECT_DEATH({ calls.push_back(kept->label); }, "use-after-poison");
}
#endif

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    struct Case {
        float scale;
        float delay;
        int frames; // frames until gone; 0 for never (within 1000)
    };
    // At scale 1 a 0.5 s delay takes 0.5 * 60 = 30 frames; at scale 0.5 each frame counts half as
    // much, giving 60. With time stopped a delay never runs out, yet a delay of zero still ends
    // with the first frame.
    const std::vector<Case> cases = {
        {1.0f, 0.0f, 1}, {1.0f, 0.5f, 30}, {0.5f, 0.5f, 60}, {0.0f, 0.0f, 1}, {0.0f, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", delay " << c.delay);
        runtime.setTimeScale(c.scale);
        Handle<GameObject> o = GameObject::create("o");
        GameObject::destroy(o.get(), c.delay);
        int frames = 0;
        while (o && frames < 1000) {
            runtime.runFrame();
            ++frames;
        }
        EXPECT_EQ(o ? 0 : frames, c.frames);
        // Removes the object that outlived the 1000 frames in the last case; destroying without a
        // delay works even while time stands still.
        GameObject::destroy(o.get());
        runtime.setTimeScale(1.0f);
        runtime.runFrame();
    }
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndTheOthers) {
    GameObject* o = GameObject::create("o");
    Recorder* a = addLabelled(o, "a");
    Handle<Recorder> b = addLabelled(o, "b");
    runtime.runFrame();
    take();
    GameObject::destroy(b.get());
    EXPECT_EQ(o->getComponents<Recorder>().size(), 2u) << "still there until the end of the frame";
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"a.frame", "b.frame", "b.disabled", "b.destroyed"}));
    EXPECT_FALSE(b);
    EXPECT_EQ(o->getComponent<Recorder>(), a);
    EXPECT_EQ(o->components().size(), 1u);
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"a.frame"}));
}

// Reads its object's component list as it is freed, as a destructor may.
class ListReader : public Component {
public:
    static inline std::vector<std::size_t> emptyPlaces; // found by the last one freed
    ~ListReader() override {
        // Each destructor overwrites the shared result, so after several are freed it tells only
        // of the last.
        emptyPlaces.clear();
        const ComponentList& list = gameObject().components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i]) emptyPlaces.push_back(i);
    }
    SW_COMPONENT(ListReader)
};

TEST_F(LifecycleTest, AComponentFreedAtTheEndOfAFrameSeesNoEmptyPlaceInItsObjectsList) {
    // Removes the first, middle and last of three components in turn, since closing the gap
    // differs for each place.
    for (std::size_t going : {0u, 1u, 2u}) {
        SCOPED_TRACE(going);
        GameObject* o = GameObject::create("o");
        std::vector<Component*> made{o->addComponent<ListReader>(), o->addComponent<ListReader>(),
                                     o->addComponent<ListReader>()};
        // A marker that only the destructor clears. If the destructor did not run during the
        // frame, the 99 would remain and the check for emptiness would fail.
        ListReader::emptyPlaces = {99};
        GameObject::destroy(made[going]);
        runtime.runFrame();
        EXPECT_TRUE(ListReader::emptyPlaces.empty());
        ASSERT_EQ(o->components().size(), 2u);
        // Brings the expected list in line: with going = 1, places 0 and 2 remain, and they must
        // now sit at 0 and 1.
        made.erase(made.begin() + static_cast<std::ptrdiff_t>(going));
        EXPECT_EQ(o->components()[0].get(), made[0]) << "the others keep their order";
        EXPECT_EQ(o->components()[1].get(), made[1]);
        GameObject::destroy(o);
        runtime.runFrame();
    }
}

// "asleep" and "never" sat on inactive objects and were never created, so they leave without a
// call, whether destroyed through a parent or directly. "awake" is marked before its first frame
// and still starts and steps in it.
TEST_F(LifecycleTest, OnlyCreatedComponentsHearOfTheirDestruction) {
    GameObject* o = GameObject::create("o");
    GameObject* sleeping = GameObject::create("sleeping", &o->transform());
    sleeping->setActive(false);
    addLabelled(o, "awake");
    addLabelled(sleeping, "asleep");
    GameObject* never = GameObject::create("never");
    never->setActive(false);
    addLabelled(never, "never");
    take();
    GameObject::destroy(o);
    GameObject::destroy(never);
    runtime.runFrame();
    EXPECT_EQ(take(), (Calls{"awake.started", "awake.frame", "awake.disabled", "awake.destroyed"}));
}

TEST_F(LifecycleTest, ShutdownTellsEveryLiveComponentOfTheQuit) {
    GameObject* o = GameObject::create("o");
    addLabelled(o, "live");
    // Created and enabled on adding, then switched off. Having been created is what earns the quit
    // call, not being enabled.
    Recorder* off = addLabelled(o, "off");
    off->setEnabled(false);
    GameObject* asleep = GameObject::create("asleep");
    asleep->setActive(false);
    addLabelled(asleep, "never");
    Recorder* gone = addLabelled(o, "gone");
    GameObject::destroy(gone);
    // Completes the destruction of "gone", so that it is no longer there when the shutdown begins.
    runtime.runFrame();
    take();
    runtime.shutdown();
    const Calls all = take();
    EXPECT_EQ(std::count(all.begin(), all.end(), "live.quit"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "off.quit"), 1) << "created, though disabled";
    EXPECT_EQ(std::count(all.begin(), all.end(), "never.quit"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "gone.quit"), 0);
    EXPECT_LT(std::find(all.begin(), all.end(), "live.quit"), std::find(all.begin(), all.end(), "live.destroyed"));
}

// Stamps the clock before and after a wait. The first stamp is made inside startSequence, which
// runs the coroutine up to its first co_await, so the test finds one stamp before any frame has
// run.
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
    // 1.5 s at 60 frames a second is 90 frames. The cap of 1000 in the loop only keeps a wait that
    // never ends from hanging the test.
    EXPECT_EQ(frames, 90);
}

} // namespace
} // namespace sw
