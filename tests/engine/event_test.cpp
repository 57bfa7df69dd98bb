/*
 * Checks how an Event keeps and calls its subscribers. Cases subscribe component methods, a plain
 * object's method and lambdas to one static event, raise it with a number, and compare the texts
 * the handlers append to a shared list with the exact order expected. The fixture empties both
 * list and event before a case, since both outlive it. Several handlers change the subscriptions,
 * raise again or unload the scene while a raise is running, and the last case replays a long mixed
 * sequence against a plain vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {
namespace {

// Handlers only append here, so a case clears it between raises when it wants to compare one raise
// alone.
std::vector<std::string> heard;

// Declares the event, as a game class would.
class Announcer {
public:
    using Scored = void(int);
    // One instance serves the whole test program, so a subscription left by one case would be
    // called in the next unless the fixture clears it.
    static inline Event<Scored> OnScored;
};

class Listener : public Component {
public:
    std::string label = "?";
    void scored(int points) { heard.push_back(label + ":" + std::to_string(points)); }
    void other(int points) { heard.push_back(label + ".other:" + std::to_string(points)); }
    SW_COMPONENT(Listener)
};

// A plain object subscribes too (it is not an engine object, so only removal takes it off).
struct Tally {
    int total = 0;
    void scored(int points) { total += points; }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        Announcer::OnScored.clear();
        Log::setEcho(false);
    }
    // The test body's locals are already gone here, while subscriptions may still hold their
    // addresses (the tally, variables captured by reference). Clearing drops those before another
    // case can raise the event.
    void TearDown() override { Announcer::OnScored.clear(); }

    // The returned pointer is plain: it dangles once the object is destroyed or its scene
    // unloaded.
    Listener* listener(const char* label) {
        auto* l = GameObject::create(label)->addComponent<Listener>();
        l->label = label;
        return l;
    }
    Runtime runtime;
};

TEST_F(EventTest, RaiseWithNoSubscriberDoesNothing) {
    EXPECT_TRUE(Announcer::OnScored.empty());
    Announcer::OnScored.raise(3);
    Listener* a = listener("a");
    // An event that had a subscriber and lost it must behave like one that never had any, hence
    // the second raise after this pair.
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.remove(a, &Listener::scored);
    Announcer::OnScored.raise(4);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(Announcer::OnScored.empty());
}

TEST_F(EventTest, HandlersRunInSubscriptionOrder) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Tally tally;
    // b goes in before a although a was created first, so the expected order can come from
    // subscribing and not from creation.
    Announcer::OnScored.add(b, &Listener::scored);
    Announcer::OnScored.add([](int p) { heard.push_back("lambda:" + std::to_string(p)); });
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.add(&tally, &Tally::scored);
    Announcer::OnScored.add(a, &Listener::other);
    Announcer::OnScored.raise(5);
    // Five handlers ran but four texts appear: the tally writes none and shows its call as a total
    // of 0 + 5.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:5", "lambda:5", "a:5", "a.other:5"}));
    EXPECT_EQ(tally.total, 5);
}

// Changes made by a handler count from the next raise, in both directions.
TEST_F(EventTest, ChangesDuringARaiseTakeEffectFromTheNext) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Listener* c = listener("c");
    Announcer::OnScored.add([a, b, c](int p) {
        heard.push_back("first:" + std::to_string(p));
        // Changes are made in the raise with 1 alone; without this return the raise with 2 would
        // subscribe c a second time.
        if (p != 1) return;
        Announcer::OnScored.remove(b, &Listener::scored); // subscribed: still hears this raise
        Announcer::OnScored.add(c, &Listener::scored);   // new: hears from the next raise
        (void)a;
    });
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.add(b, &Listener::scored);
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:1", "a:1", "b:1"}));
    heard.clear();
    Announcer::OnScored.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:2", "a:2", "c:2"}));
}

TEST_F(EventTest, RaiseInsideAHandlerSeesTheCurrentSubscriptions) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Announcer::OnScored.add([b](int p) {
        if (p == 1) {
            Announcer::OnScored.add(b, &Listener::scored);
            // The inner raise starts with the lambda, a and b subscribed. The lambda does nothing
            // for 2, so a:2 and b:2 come first; then the outer raise goes on with a:1 and leaves b
            // out, because b joined after it began.
            Announcer::OnScored.raise(2);
        }
    });
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2", "a:1"}));
}

TEST_F(EventTest, RemovingWhatIsNotSubscribedIsHarmless) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.remove(b, &Listener::scored);
    Announcer::OnScored.remove(a, &Listener::other);
    // Neither token was returned by add: one is default-made, the other holds a number made up
    // here. Both must leave a's subscription in place.
    Announcer::OnScored.remove(Event<void(int)>::Token{});
    Announcer::OnScored.remove(Event<void(int)>::Token{12345});
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1"}));
}

TEST_F(EventTest, DuplicateSubscriptionsRunTwiceAndComeOffOneAtATime) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.add(b, &Listener::scored);
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
    heard.clear();
    // The newest of the equal subscriptions goes: a, b, a becomes a, b. Taking the oldest would
    // leave b, a and fail the next comparison.
    Announcer::OnScored.remove(a, &Listener::scored);
    Announcer::OnScored.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:2", "b:2"}));
    heard.clear();
    Announcer::OnScored.remove(a, &Listener::scored);
    Announcer::OnScored.raise(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3"}));

    // Lambdas have no object and method to be matched by, so the token returned by add says which
    // subscription to take off.
    auto first = Announcer::OnScored.add([](int) { heard.push_back("lambda"); });
    Announcer::OnScored.add([](int) { heard.push_back("lambda"); });
    Announcer::OnScored.remove(first);
    heard.clear();
    Announcer::OnScored.raise(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:4", "lambda"}));
}

TEST_F(EventTest, DestroyedComponentsAreSkipped) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.add(b, &Listener::scored);
    GameObject::destroy(&a->gameObject());
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "b:1"})) << "destruction waits for the end of the frame";
    // Destruction is carried out in this frame; from here on a's subscription is passed over
    // although nobody removed it.
    runtime.runFrame();
    heard.clear();
    Announcer::OnScored.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:2"}));

    // A new component in the freed slot does not inherit the old subscription.
    Listener* c = listener("c");
    Announcer::OnScored.raise(3);
    // The list was not cleared after the raise with 2, so b:2 still leads. c never subscribed and
    // adds nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"b:2", "b:3"}));
    (void)c;
}

TEST_F(EventTest, AHandlerDestroyedDuringTheRaiseIsSkippedOnceItIsGone) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    // A handler that destroys b outright (a scene unload does this) while the raise is on.
    Announcer::OnScored.add([&](int) { runtime.scenes().activeScene().unload(); });
    Announcer::OnScored.add(a, &Listener::scored);
    Announcer::OnScored.add(b, &Listener::scored);
    Announcer::OnScored.raise(1);
    EXPECT_TRUE(heard.empty());
}

// One listener takes another off mid-raise, or itself off and on again: the raise under way
// still calls everyone it began with, once, and the next raise sees the changes.
TEST_F(EventTest, AListenerRemovedByAnotherDuringARaiseHearsItOut) {
    Listener* a = listener("a");
    Listener* b = listener("b");
    Listener* c = listener("c");
    Announcer::OnScored.add(a, &Listener::scored);
    // Declared before the lambda so that it can be captured by reference: the token is known only
    // after add returns, and the handler reads it when it runs.
    Event<void(int)>::Token self{};
    self = Announcer::OnScored.add([&](int p) {
        heard.push_back("self:" + std::to_string(p));
        if (p != 1) return;
        Announcer::OnScored.remove(b, &Listener::scored);
        Announcer::OnScored.remove(self);
        // Replaces the token just removed. The new handler joins behind c, which gives c:2,
        // again:2 in the next raise, with a, b and the old handler gone.
        self = Announcer::OnScored.add([](int q) { heard.push_back("again:" + std::to_string(q)); });
        Announcer::OnScored.remove(a, &Listener::scored);
    });
    Announcer::OnScored.add(b, &Listener::scored);
    Announcer::OnScored.add(c, &Listener::scored);
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1", "self:1", "b:1", "c:1"}));
    heard.clear();
    Announcer::OnScored.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"c:2", "again:2"}));
    EXPECT_EQ(Announcer::OnScored.count(), 2u);
}

// A handler that subscribes many more during a raise (so the subscriptions are moved in memory
// while it runs): the raise under way calls none of them, the next calls all in order.
TEST_F(EventTest, SubscriptionsMadeDuringARaiseWaitForTheNext) {
    std::vector<Listener*> joining;
    for (int i = 0; i < 40; ++i) joining.push_back(listener(("j" + std::to_string(i)).c_str()));
    bool first = true;
    Announcer::OnScored.add([&](int p) {
        heard.push_back("host:" + std::to_string(p));
        // exchange returns the old value, so this passes once; the second raise stops here and
        // subscribes nobody again.
        if (!std::exchange(first, false)) return;
        for (Listener* l : joining) {
            Announcer::OnScored.add(l, &Listener::scored);
            Announcer::OnScored.add([l](int q) { heard.push_back(l->label + ".lambda:" + std::to_string(q)); });
        }
        // Uses the parameter and the running lambda after 80 subscriptions were added, so a
        // handler whose own storage was lost in the move would show up here.
        heard.push_back("host still here:" + std::to_string(p));
    });
    Announcer::OnScored.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"host:1", "host still here:1"}));
    heard.clear();
    Announcer::OnScored.raise(2);
    std::vector<std::string> expected{"host:2"};
    for (Listener* l : joining) {
        expected.push_back(l->label + ":2");
        expected.push_back(l->label + ".lambda:2");
    }
    EXPECT_EQ(heard, expected);
}

// Many listeners coming and going, duplicates included, against a plain list of who is on.
TEST_F(EventTest, LongRunsOfAddsAndRemovesKeepSubscriptionOrder) {
    std::vector<Listener*> all;
    for (int i = 0; i < 12; ++i) all.push_back(listener(("l" + std::to_string(i)).c_str()));
    std::vector<Listener*> model;
    unsigned seed = 7;
    // A fixed seed makes each run repeat the same sequence, so a failing round can be reproduced.
    // The unsigned arithmetic wraps by definition, and the upper bits are used because the low
    // bits of such a generator repeat quickly. The result lies in 0 to n - 1.
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 2000; ++round) {
        Listener* l = all[next(12)];
        if (next(2) == 0) {
            Announcer::OnScored.add(l, &Listener::scored);
            model.push_back(l);
        } else {
            Announcer::OnScored.remove(l, &Listener::scored);
            // Searching from the back mirrors the event, which drops the newest duplicate. A
            // reverse iterator's base() is one element past it, so next() comes first: in {x, y,
            // x} the match is the third element and erase gets exactly that one. When l is not on,
            // both sides do nothing.
            auto last = std::find(model.rbegin(), model.rend(), l);
            if (last != model.rend()) model.erase(std::next(last).base());
        }
        // Compares in rounds 0, 97, 194 and so on up to 1940, 21 times in all, so that many
        // changes pile up between raises.
        if (round % 97 != 0) continue;
        heard.clear();
        Announcer::OnScored.raise(round);
        std::vector<std::string> expected;
        for (Listener* m : model) expected.push_back(m->label + ":" + std::to_string(round));
        ASSERT_EQ(heard, expected) << "round " << round;
        ASSERT_EQ(Announcer::OnScored.count(), model.size());
    }
}

} // namespace
} // namespace sw
