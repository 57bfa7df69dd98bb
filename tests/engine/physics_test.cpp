#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/segment_slabs.h"
#include "engine/physics/trigger_binding.h"
#include "engine/runtime.h"

namespace sw {
namespace {

std::vector<std::string> contacts;

// Records the trigger reports its object receives, as "self.enter:other".
class ContactLog : public Component {
public:
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    SW_COMPONENT(ContactLog)

private:
    void note(const char* what, Collider& other) {
        contacts.push_back(gameObject().name() + "." + what + ":" + other.gameObject().name());
    }
};

class StepCounter : public Component {
public:
    int steps = 0;
    void onPhysicsStep() override { ++steps; }
    SW_COMPONENT(StepCounter)
};

int count(const std::string& event) { return static_cast<int>(std::count(contacts.begin(), contacts.end(), event)); }

BoxCollider* addBox(GameObject* o, Vec3 size, bool trigger = false) {
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(size);
    box->isTrigger = trigger;
    return box;
}

GameObject* place(const char* name, Vec3 at) {
    GameObject* o = GameObject::create(name);
    o->transform().setPosition(at);
    return o;
}

// One frame per physics step: 0.02 s frames.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        contacts.clear();
        Log::setEcho(false);
    }
    static RuntimeOptions stepFrames() {
        RuntimeOptions options;
        options.frameSeconds = 0.02;
        return options;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) runtime.runFrame();
    }
    // A body with a unit box moving along x at 5 units a second, without gravity.
    Rigidbody* mover(const char* name, Vec3 at) {
        GameObject* o = place(name, at);
        auto* body = o->addComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = {5, 0, 0};
        addBox(o, {1, 1, 1});
        o->addComponent<ContactLog>();
        return body;
    }
    GameObject* zone() {
        GameObject* z = place("Zone", {0, 0, 0});
        addBox(z, {2, 2, 2}, true);
        z->addComponent<ContactLog>();
        return z;
    }

    Runtime runtime{stepFrames()};
};

// The number of physics steps follows the game clock at every frame length and time scale.
TEST(PhysicsSteps, OnePerFixedStepOfGameTime) {
    struct Case {
        double frameSeconds;
        float scale;
        int frames;
    };
    const std::vector<Case> cases = {
        {1.0 / 60.0, 1.0f, 600}, {0.02, 1.0f, 1000}, {1.0 / 30.0, 1.0f, 300}, {0.05, 1.0f, 200},
        {1.0 / 60.0, 0.5f, 600}, {1.0 / 60.0, 0.3f, 600}, {1.0 / 60.0, 0.0f, 100}, {0.02, 2.0f, 300},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames of " << c.frameSeconds << " s at scale " << c.scale);
        RuntimeOptions options;
        options.frameSeconds = c.frameSeconds;
        Runtime runtime(options);
        runtime.setTimeScale(c.scale);
        auto* counter = GameObject::create("counter")->addComponent<StepCounter>();
        int worst = 0;
        for (int frame = 1; frame <= c.frames; ++frame) {
            runtime.runFrame();
            const double gameTime = frame * c.frameSeconds * static_cast<double>(c.scale);
            const int expected = static_cast<int>(std::floor(gameTime / 0.02 + 1e-6));
            worst = std::max(worst, std::abs(counter->steps - expected));
        }
        EXPECT_EQ(worst, 0) << "steps drifted from the game clock";
    }
}

TEST_F(PhysicsTest, GravityAndVelocityIntegrateAtTheFixedStep) {
    Rigidbody* falling = place("falling", {0, 10, 0})->addComponent<Rigidbody>();
    Rigidbody* sliding = place("sliding", {0, 0, 0})->addComponent<Rigidbody>();
    sliding->useGravity = false;
    sliding->velocity = {1, 0, -2};
    steps(50);
    // Velocity first, then position: after n steps y = 10 - g dt^2 n (n + 1) / 2.
    const float g = 9.81f, dt = 0.02f;
    EXPECT_NEAR(falling->velocity.y, -g * dt * 50, 1e-3f);
    EXPECT_NEAR(falling->transform().position().y, 10.0f - g * dt * dt * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(sliding->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(sliding->transform().position().z, -2.0f, 1e-4f);

    const Vec3 frozenAt = falling->transform().position();
    runtime.setTimeScale(0.0f);
    steps(30);
    EXPECT_EQ(falling->transform().position(), frozenAt) << "no steps at time scale 0";

    runtime.setTimeScale(1.0f);
    falling->isKinematic = true;
    steps(10);
    EXPECT_EQ(falling->transform().position(), frozenAt) << "kinematic bodies ignore gravity";
}

TEST_F(PhysicsTest, BodiesComeToRestOnASolidBox) {
    addBox(place("Ground", {0, 0, 0}), {10, 1, 10});
    GameObject* crate = place("Crate", {1, 3, 2});
    Rigidbody* body = crate->addComponent<Rigidbody>();
    addBox(crate, {1, 1, 1});
    crate->addComponent<ContactLog>();
    steps(150);
    const Vec3 at = crate->transform().position();
    EXPECT_NEAR(at.y, 1.0f, 1e-3f) << "on top: ground top 0.5 plus half the crate";
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.z, 2.0f, 1e-5f);
    EXPECT_LE(std::fabs(body->velocity.y), 0.2f);
    steps(50);
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 1e-3f) << "and stays there";
    EXPECT_TRUE(contacts.empty()) << "solid boxes report no trigger contacts";
}

TEST_F(PhysicsTest, TriggerReportsEnterStayAndExitToBothObjects) {
    zone();
    // The ball's box overlaps the zone for x in [-1.5, 1.5]: steps 16 to 45 from x = -3.05.
    mover("Ball", {-3.05f, 0, 0});
    steps(15);
    EXPECT_TRUE(contacts.empty());
    steps(1);
    EXPECT_EQ(contacts, (std::vector<std::string>{"Zone.enter:Ball", "Ball.enter:Zone"}));
    steps(29);
    EXPECT_EQ(count("Zone.stay:Ball"), 29);
    EXPECT_EQ(count("Ball.stay:Zone"), 29);
    EXPECT_EQ(count("Zone.exit:Ball"), 0);
    steps(1);
    EXPECT_EQ(count("Zone.exit:Ball"), 1);
    EXPECT_EQ(count("Ball.exit:Zone"), 1);
    steps(10);
    EXPECT_EQ(contacts.size(), 2u + 58u + 2u) << "nothing after the exit";
    EXPECT_EQ(count("Zone.enter:Ball"), 1);
}

// A body too big for the fine cells (listed in a coarse one) reaches a small trigger listed in the
// fine cells while it stays in the same coarse cell: what lies around it is read from the fine
// cells it moves through (far boxes make them fewer than the boxes, so they are read rather than
// every box).
TEST_F(PhysicsTest, ABigBodyMeetsASmallTriggerWhileInTheSameCoarseCell) {
    for (int i = 0; i < 600; ++i) addBox(place("Far", {3.0f * static_cast<float>(i), 500, 0}), {1, 1, 1});
    GameObject* z = place("Zone", {3, 0, 0}); // x in [2, 4]
    addBox(z, {2, 2, 2}, true);
    z->addComponent<ContactLog>();
    Rigidbody* slab = mover("Slab", {-14.05f, 0, 0});
    slab->getComponent<BoxCollider>()->setSize({24, 24, 24}); // x in [-26.05, -2.05] to start
    for (int step = 0; step < 60; ++step) {
        steps(1);
        const float x = slab->transform().position().x;
        if (x + 12.0f < 1.95f) {
            EXPECT_EQ(count("Zone.enter:Slab"), 0) << "at x = " << x;
        }
        if (x + 12.0f > 2.05f) {
            EXPECT_EQ(count("Zone.enter:Slab"), 1) << "at x = " << x;
        }
    }
}

// A contact that loses a side while overlapping ends with an exit to both objects, and no stay
// follows. Disabling acts at once; a destruction at the end of the next frame, so that frame's
// step still reports a stay.
TEST_F(PhysicsTest, ContactsEndWhenASideGoesAway) {
    struct Case {
        const char* how;
        std::function<void(GameObject& zone, Rigidbody& ball)> end;
        int lastStays; // stays still reported after `end`
    };
    const std::vector<Case> cases = {
        {"trigger disabled", [](GameObject& z, Rigidbody&) { z.getComponent<BoxCollider>()->setEnabled(false); }, 0},
        {"ball's box disabled", [](GameObject&, Rigidbody& b) { b.getComponent<BoxCollider>()->setEnabled(false); }, 0},
        {"zone deactivated", [](GameObject& z, Rigidbody&) { z.setActive(false); }, 0},
        {"ball deactivated", [](GameObject&, Rigidbody& b) { b.gameObject().setActive(false); }, 0},
        {"ball destroyed", [](GameObject&, Rigidbody& b) { GameObject::destroy(&b.gameObject()); }, 1},
        {"trigger destroyed", [](GameObject& z, Rigidbody&) { GameObject::destroy(z.getComponent<BoxCollider>()); }, 1},
        {"ball's body destroyed", [](GameObject&, Rigidbody& b) { GameObject::destroy(&b); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        contacts.clear();
        Handle<GameObject> z = zone();
        Rigidbody* ball = mover("Ball", {-1.0f, 0, 0});
        ball->velocity = {};
        Handle<GameObject> ballObject = &ball->gameObject();
        steps(3);
        EXPECT_EQ(count("Zone.enter:Ball"), 1);
        EXPECT_EQ(count("Zone.stay:Ball"), 2);
        c.end(*z, *ball);
        steps(5);
        EXPECT_EQ(count("Zone.exit:Ball"), 1);
        EXPECT_EQ(count("Ball.exit:Zone"), 1);
        EXPECT_EQ(count("Zone.stay:Ball"), 2 + c.lastStays) << "no stay after the contact ended";
        EXPECT_EQ(count("Ball.stay:Zone"), 2 + c.lastStays);
        EXPECT_NE(contacts.back().find(".exit:"), std::string::npos) << contacts.back();
        GameObject::destroy(z.get());
        GameObject::destroy(ballObject.get());
        steps(1);
    }
}

// The object a ray along x at height `y` (depth 0) hits first, or "" for none.
std::string hitAlongX(float y) {
    RaycastHit hit;
    return Physics::raycast({-50, y, 0}, {50, y, 0}, hit) ? hit.object->name() : "";
}

// A moved object's boxes are found where it went, however the colliders it has in the world came
// and went before (a slot freed by one and taken by another object's box, a second box added, an
// object gone and its place in the object table taken), and a body is pushed out from where it is.
TEST_F(PhysicsTest, MovedBoxesAreFoundWhereverTheirCollidersCameFrom) {
    GameObject* a = place("A", {0, 0, 0});
    addBox(a, {1, 1, 1});
    BoxCollider* second = addBox(a, {1, 1, 1});
    second->setCenter({0, 10, 0});
    EXPECT_EQ(hitAlongX(10), "A");
    second->setEnabled(false); // A keeps one box in the world, and its slot is free
    GameObject* b = place("B", {0, 20, 0});
    addBox(b, {1, 1, 1}); // takes that slot
    a->transform().setPosition({0, 5, 0});
    b->transform().setPosition({0, 30, 0});
    EXPECT_EQ(hitAlongX(0), "");
    EXPECT_EQ(hitAlongX(5), "A");
    EXPECT_EQ(hitAlongX(20), "");
    EXPECT_EQ(hitAlongX(30), "B");

    addBox(a, {1, 1, 1})->setCenter({0, 2, 0}); // two boxes again
    a->transform().setPosition({0, 40, 0});
    EXPECT_EQ(hitAlongX(40), "A");
    EXPECT_EQ(hitAlongX(42), "A");
    EXPECT_EQ(hitAlongX(7), "");

    GameObject::destroy(b);
    steps(1);
    GameObject* c = place("C", {0, 50, 0}); // may have B's place in the table
    addBox(c, {1, 1, 1});
    c->transform().setPosition({0, 60, 0});
    EXPECT_EQ(hitAlongX(50), "");
    EXPECT_EQ(hitAlongX(60), "C");

    // A body that fell into C is pushed up out of it, from where it is now.
    GameObject* ball = place("Ball", {0, 60.9f, 0});
    addBox(ball, {1, 1, 1});
    ball->addComponent<Rigidbody>()->useGravity = false;
    steps(1);
    EXPECT_NEAR(ball->transform().position().y, 61.0f, 1e-4f);
}

// A pickup that turns its own trigger off when touched (or after a while inside).
class SwitchOff : public Component {
public:
    int afterStays = 0; // stays to wait before turning off; 0 turns off on enter
    int stays = 0;
    void onTriggerEnter(Collider&) override {
        if (afterStays == 0) turnOff();
    }
    void onTriggerStay(Collider&) override {
        if (++stays == afterStays) turnOff();
    }
    SW_COMPONENT(SwitchOff)

private:
    void turnOff() { getComponent<BoxCollider>()->setEnabled(false); }
};

// Each object hears, per other collider, enter, stays, then exit, and nothing after the exit.
std::string illFormedPair() {
    std::map<std::string, std::string> state; // "Self:Other" -> last report
    for (const std::string& c : contacts) {
        const std::size_t dot = c.find('.'), colon = c.find(':');
        const std::string pair = c.substr(0, dot) + c.substr(colon);
        const std::string what = c.substr(dot + 1, colon - dot - 1);
        const std::string before = state.count(pair) ? state[pair] : "exit";
        const bool fits = what == "enter" ? before == "exit" : before == "enter" || before == "stay";
        if (!fits) return c + " after " + before;
        state[pair] = what;
    }
    for (const auto& [pair, last] : state)
        if (last != "exit") return pair + " never exited";
    return {};
}

TEST_F(PhysicsTest, AHandlerTurningATriggerOffStillPairsEveryReport) {
    struct Case {
        const char* what;
        int afterStays;
        int secondEntered; // the second ball's contact, if it began before the trigger went off
    };
    for (const Case& c : {Case{"on enter", 0, 0}, Case{"on the third stay", 3, 1}}) {
        SCOPED_TRACE(c.what);
        contacts.clear();
        Handle<GameObject> z = zone();
        z->addComponent<SwitchOff>()->afterStays = c.afterStays;
        Rigidbody* first = mover("First", {-0.5f, 0, 0});
        Rigidbody* second = mover("Second", {0.5f, 0, 0});
        first->velocity = second->velocity = {};
        Handle<GameObject> a = &first->gameObject(), b = &second->gameObject();
        steps(8);
        EXPECT_EQ(illFormedPair(), "");
        EXPECT_EQ(count("Zone.enter:First"), 1);
        EXPECT_EQ(count("Zone.exit:First"), 1);
        EXPECT_EQ(count("Second.enter:Zone"), c.secondEntered);
        EXPECT_EQ(count("Second.exit:Zone"), c.secondEntered);
        EXPECT_EQ(count("Zone.stay:First") + count("Zone.stay:Second"), c.afterStays);
        GameObject::destroy(z.get());
        GameObject::destroy(a.get());
        GameObject::destroy(b.get());
        steps(1);
    }
}

TEST_F(PhysicsTest, ContactsNeedABodyOnOneSide) {
    zone();
    GameObject* post = place("Post", {0.5f, 0, 0});
    addBox(post, {1, 1, 1});
    post->addComponent<ContactLog>();
    GameObject* otherZone = place("OtherZone", {-0.25f, 0, 0});
    addBox(otherZone, {1, 1, 1}, true);
    otherZone->addComponent<ContactLog>();
    steps(5);
    EXPECT_TRUE(contacts.empty()) << "no body, no contact";

    post->addComponent<Rigidbody>()->isKinematic = true;
    steps(2);
    EXPECT_EQ(count("Zone.enter:Post"), 1);
    EXPECT_EQ(count("Post.enter:Zone"), 1);
    EXPECT_EQ(count("OtherZone.enter:Post"), 1);
    EXPECT_EQ(count("Zone.enter:OtherZone") + count("OtherZone.enter:Zone"), 0) << "two triggers without a body";
}

TEST_F(PhysicsTest, RayCastsReportTheFirstColliderHit) {
    addBox(place("Near", {5, 0, 0}), {1, 1, 1});
    addBox(place("Far", {10, 0, 0}), {1, 1, 1});
    GameObject* big = place("Big", {15, 0, 0});
    big->transform().setLocalScale({2, 2, 2});
    addBox(big, {1, 1, 1});
    addBox(place("Zone", {2, 0, 0}), {1, 1, 1}, true);

    struct Case {
        const char* what;
        Vec3 from, to;
        bool triggers;
        const char* object; // nullptr: no hit
        Vec3 point;
    };
    const std::vector<Case> cases = {
        {"first solid box", {0, 0, 0}, {20, 0, 0}, false, "Near", {4.5f, 0, 0}},
        {"trigger when asked", {0, 0, 0}, {20, 0, 0}, true, "Zone", {1.5f, 0, 0}},
        {"backwards", {20, 0, 0}, {0, 0, 0}, false, "Big", {16, 0, 0}},
        {"short of everything", {0, 0, 0}, {4, 0, 0}, false, nullptr, {}},
        {"passing above", {0, 3, 0}, {20, 3, 0}, false, nullptr, {}},
        {"from between", {7, 0.25f, 0}, {20, 0.25f, 0}, false, "Far", {9.5f, 0.25f, 0}},
        {"down onto a box", {5, 4, 0}, {5, -4, 0}, false, "Near", {5, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = Physics::raycast(c.from, c.to, hit, c.triggers);
        EXPECT_EQ(found, c.object != nullptr);
        if (!found || !c.object) continue;
        EXPECT_EQ(hit.object->name(), c.object);
        EXPECT_EQ(hit.collider, hit.object->getComponent<BoxCollider>());
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.point.z, 1e-4f);
        EXPECT_NEAR(hit.distance, distance(c.from, c.point), 1e-4f);
    }

    // A disabled collider is not there for rays.
    GameObject::find("Near")->getComponent<BoxCollider>()->setEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {20, 0, 0}, hit));
    EXPECT_EQ(hit.object->name(), "Far");
}

// The boxes a ray cast and a step test are kept from step to step: a ray sees a box moved,
// resized or carried by its parent since the last step, and big boxes (a building, listed in
// the coarse cells) stop rays and bodies as small ones do, at either end of a long ray.
TEST_F(PhysicsTest, RaysAndStepsSeeBoxesAsTheyAreNowBigOrSmall) {
    GameObject* post = place("Post", {5, 0, 0});
    BoxCollider* postBox = addBox(post, {1, 1, 1});
    GameObject* building = place("Building", {0, 0, 100});
    addBox(building, {60, 40, 60});
    // Far below, enough boxes that rays go through the cells rather than over every box.
    for (int i = 0; i < 1000; ++i) addBox(place("Filler", {3.0f * static_cast<float>(i % 40), -1000, 3.0f * static_cast<float>(i / 40)}), {1, 1, 1});
    steps(1);
    auto firstHit = [](Vec3 from, Vec3 to) {
        RaycastHit hit;
        return Physics::raycast(from, to, hit) ? std::string(hit.object->name()) + "@" +
                                                     std::to_string(static_cast<int>(std::lround(hit.point.x * 10))) + "," +
                                                     std::to_string(static_cast<int>(std::lround(hit.point.z * 10)))
                                               : std::string("none");
    };
    EXPECT_EQ(firstHit({0, 0, 0}, {20, 0, 0}), "Post@45,0");
    post->transform().setPosition({8, 0, 0}); // no step between
    EXPECT_EQ(firstHit({0, 0, 0}, {20, 0, 0}), "Post@75,0") << "moved";
    postBox->setSize({4, 1, 1});
    EXPECT_EQ(firstHit({0, 0, 0}, {20, 0, 0}), "Post@60,0") << "resized";
    postBox->setCenter({-1, 0, 0});
    EXPECT_EQ(firstHit({0, 0, 0}, {20, 0, 0}), "Post@50,0") << "re-centred";
    GameObject* holder = place("Holder", {0, 0, 0});
    post->transform().setParent(&holder->transform());
    holder->transform().setPosition({0, 0, 30});
    EXPECT_EQ(firstHit({0, 0, 0}, {20, 0, 0}), "none") << "carried away by its parent";
    EXPECT_EQ(firstHit({0, 0, 30}, {20, 0, 30}), "Post@50,300");

    // The building: from afar, from inside its cells, down onto its roof, and at a long ray's far end.
    EXPECT_EQ(firstHit({0, 0, 0}, {0, 0, 200}), "Building@0,700");
    EXPECT_EQ(firstHit({-100, 0, 110}, {100, 0, 110}), "Building@-300,1100");
    EXPECT_EQ(firstHit({-400, 5, -300}, {20, 5, 120}), "Building@-300,700");
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({10, 60, 110}, {10, -60, 110}, hit));
    EXPECT_NEAR(hit.point.y, 20.0f, 1e-4f);

    // A falling body lands on the roof; one walking into a wall stops at it.
    Rigidbody* faller = mover("Faller", {10, 25, 110});
    faller->velocity = {};
    faller->useGravity = true;
    Rigidbody* walker = mover("Walker", {-35, 0, 110});
    steps(100);
    EXPECT_NEAR(faller->transform().position().y, 20.5f, 0.05f) << "stands on the roof";
    EXPECT_NEAR(walker->transform().position().x, -30.5f, 0.05f) << "stopped at the wall";
}

// The operation a trigger binding calls.
class Doorbell : public Component {
public:
    int rings = 0;
    int farewells = 0;
    void ring() { ++rings; }
    void farewell() { ++farewells; }
    SW_COMPONENT(Doorbell, SW_OP(ring), SW_OP(farewell))
};

TEST_F(PhysicsTest, ATriggerBindingCallsItsOperationsForItsTagOnly) {
    for (bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "every entry");
        GameObject* door = place("Door", {0, 0, 0});
        addBox(door, {2, 2, 2}, true);
        auto* bell = door->addComponent<Doorbell>();
        auto* binding = door->addComponent<TriggerBinding>();
        binding->tag = "Player";
        binding->once = once;
        binding->onEnter = {Binding{bell, typeInfoOf<Doorbell>().op("ring"), {}}};
        binding->onExit = {Binding{bell, typeInfoOf<Doorbell>().op("farewell"), {}}};

        Rigidbody* stranger = mover("Stranger", {-3.05f, 0, 0});
        steps(30);
        EXPECT_EQ(bell->rings, 0) << "an untagged body is ignored";
        EXPECT_EQ(bell->farewells, 0);
        GameObject::destroy(&stranger->gameObject(), 0.0f);

        Rigidbody* player = mover("Player", {-3.05f, 0, 0});
        player->gameObject().setTag("Player");
        steps(50); // in and out again
        player->gameObject().transform().setPosition({-3.05f, 0, 0});
        steps(30); // and in once more
        EXPECT_EQ(bell->rings, once ? 1 : 2);
        EXPECT_EQ(bell->farewells, 1) << "the second visit is still inside";
        steps(30);
        EXPECT_EQ(bell->farewells, once ? 1 : 2) << "each counted entry is followed by its exit";
        GameObject::destroy(&player->gameObject(), 0.0f);
        GameObject::destroy(door, 0.0f);
        steps(1);
    }
}

} // namespace
} // namespace sw

namespace sw {
namespace {

// The body a collider rides is kept from step to step; a body added to its object or above it,
// the body destroyed, or the box moved under another body shows at the next step.
TEST_F(PhysicsTest, AnOverlappingBoxFollowsTheBodyItRidesAsItChanges) {
    zone();
    GameObject* crate = place("Crate", {0.5f, 0, 0});
    BoxCollider* box = addBox(crate, {1, 1, 1});
    crate->addComponent<ContactLog>();
    GameObject* cart = place("Cart", {5, 0, 0});
    Rigidbody* cartBody = cart->addComponent<Rigidbody>();
    cartBody->useGravity = false;
    steps(2);
    EXPECT_TRUE(contacts.empty()) << "no body yet";
    EXPECT_EQ(box->attachedBody(), nullptr);

    Rigidbody* own = crate->addComponent<Rigidbody>();
    own->useGravity = false;
    EXPECT_EQ(box->attachedBody(), own);
    steps(1);
    EXPECT_EQ(count("Zone.enter:Crate"), 1);

    GameObject::destroy(own);
    steps(2); // the body goes at the end of the first of these frames
    EXPECT_EQ(count("Zone.stay:Crate"), 1);
    EXPECT_EQ(count("Zone.exit:Crate"), 1);
    EXPECT_EQ(box->attachedBody(), nullptr);

    crate->transform().setParent(&cart->transform());
    EXPECT_EQ(box->attachedBody(), cartBody);
    steps(1);
    EXPECT_EQ(count("Zone.enter:Crate"), 2) << "carried by the cart's body";

    GameObject* nearer = GameObject::create("Tray", &cart->transform());
    crate->transform().setParent(&nearer->transform());
    Rigidbody* trayBody = nearer->addComponent<Rigidbody>();
    trayBody->useGravity = false;
    EXPECT_EQ(box->attachedBody(), trayBody) << "the nearest body above";
    steps(1);
    EXPECT_EQ(count("Zone.stay:Crate"), 2);

    crate->transform().setParent(nullptr);
    EXPECT_EQ(box->attachedBody(), nullptr);
    steps(1);
    EXPECT_EQ(count("Zone.exit:Crate"), 2);
    EXPECT_EQ(illFormedPair(), "");
}

// Pairs come out as a plain list of every collider against every other would give them, however
// the colliders lie in space: far apart, in one spot, or one box over all the others.
TEST_F(PhysicsTest, ContactsFoundNearbyAreReportedInEnableOrder) {
    GameObject* ground = place("Ground", {0, 0, 0});
    addBox(ground, {2000, 1, 2000}, true);
    ground->addComponent<ContactLog>();
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("Ball" + std::to_string(i));
        // Spots far apart, some of them shared, in an order unlike the enable order.
        const float x = static_cast<float>((i * 37) % 11) * 60.0f - 300.0f;
        Rigidbody* ball = mover(names.back().c_str(), {x, 0, static_cast<float>(i % 3) * 0.1f});
        ball->velocity = {};
    }
    steps(1);
    std::vector<std::string> enters;
    for (const std::string& c : contacts)
        if (c.starts_with("Ground.enter:")) enters.push_back(c.substr(13));
    EXPECT_EQ(enters, names);
    steps(1);
    for (const std::string& name : names) EXPECT_EQ(count("Ground.stay:" + name), 1) << name;
}


} // namespace
} // namespace sw

namespace sw {
namespace {

// Changes made between steps show at the next step: a trigger carried by its parent, a box that
// turns trigger or solid, and one switched off and on with nothing moving.
TEST_F(PhysicsTest, ChangesBetweenStepsShowAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(GameObject& zone, BoxCollider& zoneBox)> before; // then two steps
        std::function<void(GameObject& zone, BoxCollider& zoneBox, BoxCollider& crateBox)> change; // one step
        std::vector<std::string> reports; // from the change on
    };
    const std::vector<Case> cases = {
        {"trigger carried onto the crate by its parent",
         [](GameObject& z, BoxCollider&) { z.transform().setParent(&place("Holder", {0, 0, 50})->transform(), false); },
         [](GameObject& z, BoxCollider&, BoxCollider&) { z.transform().parent()->setPosition({0, 0, 0}); },
         {"Zone.enter:Crate", "Crate.enter:Zone"}},
        {"trigger turned solid", nullptr, [](GameObject&, BoxCollider& zb, BoxCollider&) { zb.isTrigger = false; },
         {"Zone.exit:Crate", "Crate.exit:Zone"}},
        {"solid turned trigger", [](GameObject&, BoxCollider& zb) { zb.isTrigger = false; },
         [](GameObject&, BoxCollider& zb, BoxCollider&) { zb.isTrigger = true; },
         {"Zone.enter:Crate", "Crate.enter:Zone"}},
        {"crate switched off and on, nothing moving", nullptr,
         [](GameObject&, BoxCollider&, BoxCollider& cb) {
             cb.setEnabled(false);
             cb.setEnabled(true);
         },
         {"Zone.exit:Crate", "Crate.exit:Zone", "Zone.enter:Crate", "Crate.enter:Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* zone = place("Zone", {0, 0, 0});
        BoxCollider* zoneBox = addBox(zone, {2, 2, 2}, true);
        zone->addComponent<ContactLog>();
        GameObject* crate = place("Crate", {0.5f, 0, 0});
        BoxCollider* crateBox = addBox(crate, {1, 1, 1});
        crate->addComponent<ContactLog>();
        crate->addComponent<Rigidbody>()->isKinematic = true;
        if (c.before) c.before(*zone, *zoneBox);
        steps(2);
        contacts.clear();
        c.change(*zone, *zoneBox, *crateBox);
        steps(1);
        EXPECT_EQ(contacts, c.reports);
        RaycastHit hit;
        EXPECT_TRUE(Physics::raycast({0.5f, 0, -10}, {0.5f, 0, 10}, hit, true));
        Transform* holder = zone->transform().parent();
        GameObject::destroy(holder ? &holder->gameObject() : zone, 0.0f);
        GameObject::destroy(crate, 0.0f);
        steps(1);
    }
}

// A trigger and a box standing still that overlap meet once either rides a body, and part when
// that body goes or both ride the same one, at the next step after each change.
TEST_F(PhysicsTest, ATriggerMeetsABoxAsTheBodiesTheyRideChange) {
    GameObject* zone = place("Zone", {0, 0, 0});
    addBox(zone, {2, 2, 2}, true);
    zone->addComponent<ContactLog>();
    GameObject* crate = place("Crate", {0.5f, 0, 0});
    addBox(crate, {1, 1, 1});
    GameObject* cart = place("Cart", {0, 0, 0});
    Rigidbody* cartBody = cart->addComponent<Rigidbody>();
    cartBody->isKinematic = true;
    auto after = [&](const char* what, std::function<void()> change) {
        SCOPED_TRACE(what);
        contacts.clear();
        change();
        steps(1);
        return contacts;
    };
    using Reports = std::vector<std::string>;
    EXPECT_EQ(after("no body", [] {}), Reports{});
    EXPECT_EQ(after("the trigger put on the cart", [&] { zone->transform().setParent(&cart->transform()); }),
              Reports{"Zone.enter:Crate"});
    EXPECT_EQ(after("the crate put on the cart too", [&] { crate->transform().setParent(&cart->transform()); }),
              Reports{"Zone.exit:Crate"});
    EXPECT_EQ(after("the crate taken off", [&] { crate->transform().setParent(nullptr); }),
              Reports{"Zone.enter:Crate"});
    EXPECT_EQ(after("the cart's body destroyed", [&] { GameObject::destroy(cartBody); }), Reports{"Zone.stay:Crate"})
        << "it goes at the end of the frame";
    EXPECT_EQ(after("gone", [] {}), Reports{"Zone.exit:Crate"});
    EXPECT_EQ(after("a body of its own", [&] { zone->addComponent<Rigidbody>()->isKinematic = true; }),
              Reports{"Zone.enter:Crate"});
}

// A small deterministic source of numbers for the mixed test below.
struct Draws {
    uint32_t state = 12345;
    uint32_t next() { return state = state * 1664525u + 1013904223u; }
    int below(int n) { return static_cast<int>((next() >> 8) % static_cast<uint32_t>(n)); }
    float between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.0f; }
    Vec3 point(float r) { return {between(-r, r), between(-r, r), between(-r, r)}; }
};

bool touching(const Collider& a, const Collider& b) {
    const Vec3 ca = a.worldCenter(), cb = b.worldCenter(), ha = a.worldHalfExtents(), hb = b.worldHalfExtents();
    return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y &&
           std::fabs(ca.z - cb.z) <= ha.z + hb.z;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The slab test of a segment against a collider's box as it is now.
bool crosses(Vec3 from, Vec3 to, const Collider& c, float& fraction) {
    return segmentHitsBox(from, to, c.worldCenter(), c.worldHalfExtents(), fraction);
}

// Many changes of every kind between steps, checked after each against the colliders as they
// are: every ray cast hits the nearest box, and every step reports exactly the pairs that touch.
TEST_F(PhysicsTest, StepsAndRaysAgreeWithEveryColliderAsItIsNow) {
    Draws draw;
    std::vector<GameObject*> objects;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 16; ++i) {
        const std::string name = "O" + std::to_string(i);
        GameObject* o = place(name.c_str(), draw.point(6));
        if (i >= 10) o->transform().setParent(&objects[static_cast<std::size_t>(draw.below(i))]->transform());
        boxes.push_back(addBox(o, {draw.between(0.5f, 3), draw.between(0.5f, 3), draw.between(0.5f, 3)}, draw.below(3) == 0));
        o->addComponent<ContactLog>();
        if (draw.below(3) == 0) {
            Rigidbody* b = o->addComponent<Rigidbody>();
            b->useGravity = false;
            b->velocity = draw.point(2);
        }
        objects.push_back(o);
    }
    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int change = 0; change < 3; ++change) {
            GameObject& o = *objects[static_cast<std::size_t>(draw.below(16))];
            BoxCollider& box = *o.getComponent<BoxCollider>();
            switch (draw.below(9)) {
            case 0: o.transform().setPosition(draw.point(6)); break;
            case 1: box.setSize({draw.between(0.5f, 3), draw.between(0.5f, 3), draw.between(0.5f, 3)}); break;
            case 2: box.setCenter(draw.point(1)); break;
            case 3: box.isTrigger = !box.isTrigger; break;
            case 4: box.setEnabled(!box.enabled()); break;
            case 5:
                if (!o.getComponent<Rigidbody>()) {
                    Rigidbody* b = o.addComponent<Rigidbody>();
                    b->useGravity = false;
                    b->velocity = draw.point(2);
                }
                break;
            case 6: {
                GameObject& to = *objects[static_cast<std::size_t>(draw.below(16))];
                const bool cycle = &to == &o || to.transform().isChildOf(o.transform());
                o.transform().setParent(draw.below(3) == 0 || cycle ? nullptr : &to.transform());
                break;
            }
            case 7:
                if (Transform* p = o.transform().parent()) p->setPosition(draw.point(6));
                break;
            case 8: o.transform().setLocalScale({draw.between(0.5f, 2), 1, draw.between(0.5f, 2)}); break;
            }
        }
        for (int ray = 0; ray < 3; ++ray) {
            const Vec3 from{-20, draw.between(-6, 6), draw.between(-6, 6)};
            const Vec3 to{20, draw.between(-6, 6), draw.between(-6, 6)};
            float best = 2.0f;
            std::vector<const Collider*> nearest;
            for (const BoxCollider* c : boxes) {
                float f = 0.0f;
                if (!c->isActiveAndEnabled() || c->isTrigger || !crosses(from, to, *c, f) || f > best) continue;
                if (f < best) nearest.clear();
                best = f;
                nearest.push_back(c);
            }
            RaycastHit hit;
            const bool found = Physics::raycast(from, to, hit);
            ASSERT_EQ(found, !nearest.empty());
            if (found) {
                EXPECT_NE(std::find(nearest.begin(), nearest.end(), hit.collider), nearest.end());
            }
        }
        const std::size_t before = contacts.size();
        steps(1);
        std::set<std::string> reported, touchingPairs;
        for (std::size_t i = before; i < contacts.size(); ++i) {
            const std::string& c = contacts[i];
            const std::size_t dot = c.find('.'), colon = c.find(':');
            const std::string what = c.substr(dot + 1, colon - dot - 1);
            if (what == "enter" || what == "stay") reported.insert(c.substr(0, dot) + "-" + c.substr(colon + 1));
        }
        for (const BoxCollider* a : boxes)
            for (const BoxCollider* b : boxes) {
                if (a == b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
                Rigidbody* ba = a->attachedBody();
                Rigidbody* bb = b->attachedBody();
                if ((!a->isTrigger && !b->isTrigger) || (!ba && !bb) || (ba && ba == bb) || !touching(*a, *b)) continue;
                touchingPairs.insert(a->gameObject().name() + "-" + b->gameObject().name());
            }
        ASSERT_EQ(reported, touchingPairs);
    }
    EXPECT_EQ(illFormedPair().find("after"), std::string::npos) << illFormedPair();
}

// The nearest solid box the segment touches by the slab test, the one enabled first at equal
// distance (`boxes` are in enable order), with the point and distance a ray cast gives.
struct Nearest {
    const Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0.0f;
};
Nearest nearestByEveryBox(Vec3 from, Vec3 to, const std::vector<BoxCollider*>& boxes) {
    Nearest n;
    float best = 0.0f;
    for (const BoxCollider* c : boxes) {
        float f = 0.0f;
        if (c->isTrigger || !crosses(from, to, *c, f) || (n.collider && f >= best)) continue;
        best = f;
        n.collider = c;
    }
    if (n.collider) {
        n.point = from + (to - from) * best;
        n.distance = distance(from, n.point);
    }
    return n;
}

// The ray's slab test, set up once a segment, against the one-box test: the same answer and the
// same bits of the fraction, for segments that stand still along some axes, start or end on a
// box's side, and have sides or ends that are zero of either sign, huge, infinite or not numbers.
TEST(SegmentSlabsTest, GiveTheOneBoxTestsAnswerToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 4.0f, 1e-40f, 3e38f, inf, -inf, nan};
    Draws draw;
    auto value = [&] {
        if (draw.below(3) == 0) return odd[draw.below(static_cast<int>(std::size(odd)))];
        return draw.between(-4, 4);
    };
    auto vec = [&] { return Vec3{value(), value(), value()}; };
    int hits = 0, stillAxes = 0;
    for (int i = 0; i < 20000; ++i) {
        const Vec3 from = vec();
        Vec3 to = vec();
        // Often along one axis or two only, and now and then a point.
        if (draw.below(2) == 0) to.x = from.x;
        if (draw.below(3) == 0) to.y = from.y;
        if (draw.below(4) == 0) to.z = from.z;
        stillAxes += (to.x == from.x) + (to.y == from.y) + (to.z == from.z);
        const Vec3 center = vec();
        Vec3 half{std::fabs(value()), std::fabs(value()), std::fabs(value())};
        if (draw.below(8) == 0) half = {-1, 1, 1}; // inside out
        float expected = -7.0f, got = -7.0f;
        const bool hit = segmentHitsBox(from, to, center, half, expected);
        ASSERT_EQ(SegmentSlabs(from, to).hits(center, half, got), hit) << i;
        if (!hit) continue;
        ++hits;
        ASSERT_TRUE(sameBits(got, expected)) << i << ": " << got << " against " << expected;
    }
    // The draws reach both answers and the axes a segment does not move along.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(stillAxes, 5000);
}

// Boxes on and beside the boundaries of both grids' cells (4 and 64 units), at negative
// coordinates too, big ones, a trigger, one far out, and enough scattered ones that rays walk the
// cells instead of testing everything: each ray must find what a test of every box finds, to the
// bit.
TEST_F(PhysicsTest, RaysWalkingTheCellsFindWhatEveryBoxWouldGive) {
    struct Placed {
        Vec3 at, size;
        bool trigger = false;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Placed> placed = {
        {{-0.5f, 0.5f, 10}, {1, 1, 1}},        // a face on x = 0
        {{0.5f, 0.5f, 10}, {1, 1, 1}},         // the same distance on the other side
        {{4, 4, 4}, {0.001f, 0.001f, 0.001f}}, // a speck on a cell corner
        {{4.5f, 4, 12}, {1, 0, 1}},            // flat, its edge on a cell edge
        {{8.5f, 0.5f, 0.5f}, {1, 1, 1}},       // starts on x = 8
        {{-62, -0.1f, -100}, {1, 1, 1}},       // negative, in the coarse cell below -64
        {{-40, 10, -40}, {40, 20, 40}},        // a building in coarse cells
        {{64, 1, 64}, {2, 2, 2}},              // on a coarse corner
        {{0, -1.5f, 0}, {2000, 1, 2000}},      // the ground, past any grid
        {{20, 0.5f, 0.5f}, {1, 1, 1}, true},   // a trigger rays pass through
        {{1e9f, 0, 0}, {4, 4, 4}},             // far out, where cells are clamped
    };
    std::vector<BoxCollider*> boxes;
    for (const Placed& p : placed) boxes.push_back(addBox(place("Box", p.at), p.size, p.trigger));
    Draws draw;
    for (int i = 0; i < 200; ++i)
        boxes.push_back(addBox(place("Scattered", draw.point(90)), {draw.between(0.1f, 6), draw.between(0.1f, 6), draw.between(0.1f, 6)}));

    struct Ray {
        const char* what;
        Vec3 from, to;
    };
    std::vector<Ray> rays = {
        {"along a cell face", {0, 0.5f, -30}, {0, 0.5f, 30}},
        {"through cell corners", {-8, -8, -8}, {8, 8, 8}},
        {"along a cell edge", {4, 4, -20}, {4, 4, 20}},
        {"starting on a boundary", {4, 0.5f, 0.5f}, {30, 0.5f, 0.5f}},
        {"ending on a boundary", {0, 0.5f, 0.5f}, {8, 0.5f, 0.5f}},
        {"backwards at negative coordinates", {-3.9f, -0.1f, -64}, {-70, -0.1f, -128}},
        {"down from a roof", {-40, 60, -40}, {-40, -10, -40}},
        {"through a coarse corner", {50, 1, 50}, {70, 1, 70}},
        {"of zero length inside a box", {8.5f, 0.5f, 0.5f}, {8.5f, 0.5f, 0.5f}},
        {"of zero length in the open", {3, 70, 3}, {3, 70, 3}},
        {"to a point at infinity", {0, 0.5f, 0.5f}, {inf, 0.5f, 0.5f}},
        {"from nowhere", {nan, 0, 0}, {1, 0, 0}},
        {"very long", {-1e6f, 0.5f, 0.5f}, {1e6f, 0.5f, 0.5f}},
        {"far out", {1e9f - 100, 0, 0}, {1e9f + 100, 0, 0}},
    };
    // Scattered ones, and ones from and to points on the fine lattice.
    for (int i = 0; i < 300; ++i) rays.push_back({"scattered", draw.point(100), draw.point(100)});
    auto lattice = [&] { return Vec3{4.0f * static_cast<float>(draw.below(41) - 20), 4.0f * static_cast<float>(draw.below(11) - 5), 4.0f * static_cast<float>(draw.below(41) - 20)}; };
    for (int i = 0; i < 300; ++i) rays.push_back({"on the lattice", lattice(), lattice()});
    // Short ones, read from the cells of their bounds rather than walked: on and across faces,
    // edges and corners of both grids' cells, and from the corners and faces of the boxes.
    const std::vector<Ray> shortRays = {
        {"short, along a cell face", {4, 0.5f, 0.5f}, {4, 0.5f, 1.5f}},
        {"short, through a cell corner", {3.9f, 3.9f, 3.9f}, {4.1f, 4.1f, 4.1f}},
        {"short, ending on a cell corner", {3, 3, 3}, {4, 4, 4}},
        {"short, starting on a cell corner", {4, 4, 4}, {5, 3, 5}},
        {"short, across the face at zero", {-0.2f, 0.5f, 10}, {0.2f, 0.5f, 10}},
        {"short, from the face at zero", {0, 0.5f, 10}, {-0.5f, 0.5f, 10}},
        {"short, along a flat box's edge", {4, 4, 11.5f}, {4, 4, 12.5f}},
        {"short, on a coarse corner", {64, 1, 64}, {63, 1.5f, 63}},
        {"short, across a coarse face", {-64.5f, -0.1f, -100}, {-63.5f, -0.1f, -100}},
        {"short, into a building's roof", {-40, 20.5f, -40}, {-40, 19.5f, -40}},
        {"short, into the ground", {5, 0.5f, 5}, {5, -2, 5}},
        {"short, far out", {1e9f, 3, 0}, {1e9f, 1, 0}},
    };
    rays.insert(rays.end(), shortRays.begin(), shortRays.end());
    for (int i = 0; i < 300; ++i) {
        const Vec3 from = lattice() + draw.point(0.002f);
        rays.push_back({"short, from the lattice", from, from + draw.point(3)});
    }
    for (const BoxCollider* box : boxes) {
        const Vec3 corner = box->worldCenter() - box->worldHalfExtents() + Vec3{0, draw.between(0, 1), 0};
        rays.push_back({"short, from a box's corner", corner - draw.point(1), corner + draw.point(1)});
    }

    for (const Ray& ray : rays) {
        SCOPED_TRACE(ray.what);
        const Nearest expected = nearestByEveryBox(ray.from, ray.to, boxes);
        RaycastHit hit;
        ASSERT_EQ(Physics::raycast(ray.from, ray.to, hit), expected.collider != nullptr);
        if (!expected.collider) continue;
        EXPECT_EQ(hit.collider, expected.collider);
        EXPECT_TRUE(sameBits(hit.point.x, expected.point.x) && sameBits(hit.point.y, expected.point.y) &&
                    sameBits(hit.point.z, expected.point.z) && sameBits(hit.distance, expected.distance));
    }
}

// Rays one fine cell across their length, as a gun's aim line is: long and short, along each
// axis both ways, at negative coordinates, across coarse cells, with small boxes, big ones in the
// coarse cells, the ground past any grid and a trigger among them. Each walks the fine cells and
// the coarse ones one grid after the other, and must find what a test of every box finds, to the
// bit.
TEST_F(PhysicsTest, RaysOneCellAcrossFindWhatEveryBoxWouldGive) {
    std::vector<BoxCollider*> boxes;
    boxes.push_back(addBox(place("Ground", {0, -1.5f, 0}), {2000, 1, 2000}));
    boxes.push_back(addBox(place("Building", {-40, 10, -40}), {40, 20, 40}));
    boxes.push_back(addBox(place("Building", {70, 10, 30}), {30, 20, 50}));
    boxes.push_back(addBox(place("Zone", {1.5f, 1.5f, 6}), {2, 2, 2}, true));
    Draws draw;
    for (int i = 0; i < 400; ++i)
        boxes.push_back(addBox(place("Scattered", draw.point(60)), {draw.between(0.1f, 4), draw.between(0.1f, 4), draw.between(0.1f, 4)}));
    int hits = 0, rays = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < 200; ++i) {
            // Within one fine cell across the other two axes, a hair inside its faces.
            float from[3], to[3];
            for (int k = 0; k < 3; ++k) {
                const float cell = 4.0f * static_cast<float>(draw.below(30) - 15);
                from[k] = cell + draw.between(0.01f, 3.99f);
                to[k] = cell + draw.between(0.01f, 3.99f);
            }
            const float length = draw.below(4) == 0 ? draw.between(4, 12) : draw.between(12, 160);
            to[axis] = from[axis] + (draw.below(2) == 0 ? length : -length);
            const Vec3 a{from[0], from[1], from[2]}, b{to[0], to[1], to[2]};
            SCOPED_TRACE(testing::Message() << "axis " << axis << " ray " << i);
            const Nearest expected = nearestByEveryBox(a, b, boxes);
            RaycastHit hit;
            ++rays;
            ASSERT_EQ(Physics::raycast(a, b, hit), expected.collider != nullptr);
            if (!expected.collider) continue;
            ++hits;
            EXPECT_EQ(hit.collider, expected.collider);
            EXPECT_TRUE(sameBits(hit.point.x, expected.point.x) && sameBits(hit.point.y, expected.point.y) &&
                        sameBits(hit.point.z, expected.point.z) && sameBits(hit.distance, expected.distance));
        }
    }
    // Both answers come up often enough to mean something.
    EXPECT_GT(hits, rays / 5);
    EXPECT_LT(hits, rays - rays / 5);
}

// Most colliders leaving at once (the hash is then listed again from the rest) and a batch
// arriving at once, slots reused, triggers overlapping bodies from both sides of the batch, with
// rays cast in the middle of the changes: every ray finds what a test of every box finds, and a
// step reports exactly the pairs that touch, after an exit for each pair that left.
TEST_F(PhysicsTest, CollidersLeavingAndArrivingTogetherKeepEveryAnswer) {
    std::vector<BoxCollider*> boxes;
    auto add = [&](const std::string& name, Vec3 at, Vec3 size, bool trigger, bool body) {
        GameObject* o = place(name.c_str(), at);
        if (body) o->addComponent<Rigidbody>()->useGravity = false;
        boxes.push_back(addBox(o, size, trigger));
        o->addComponent<ContactLog>();
        return boxes.back();
    };
    // Zone i spans x 4i-1 to 4i+1; the odd bodies stand in their zone, the even ones between.
    std::vector<BoxCollider*> zones, bodies;
    for (int i = 0; i < 60; ++i) {
        const float x = 4.0f * static_cast<float>(i);
        zones.push_back(add("Z" + std::to_string(i), {x, 0, 0}, {2, 2, 2}, true, false));
        bodies.push_back(add("B" + std::to_string(i), {x + (i % 2 ? 0.5f : 2.0f), 0, 0}, {1, 1, 1}, false, true));
    }
    auto raysAgree = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<BoxCollider*> on;
        for (BoxCollider* b : boxes)
            if (b->isActiveAndEnabled()) on.push_back(b);
        for (float x : {-5.0f, 1.7f, 37.9f, 61.3f, 121.0f, 236.5f}) {
            for (const Vec3 to : {Vec3{x + 300, 0.1f, 0.1f}, Vec3{x + 1.5f, 0.2f, 0.2f}, Vec3{x - 0.5f, 0.4f, -0.2f}}) {
                const Vec3 from{x, 0.1f, 0.1f};
                const Nearest expected = nearestByEveryBox(from, to, on);
                RaycastHit hit;
                ASSERT_EQ(Physics::raycast(from, to, hit), expected.collider != nullptr) << x;
                if (expected.collider) {
                    EXPECT_EQ(hit.collider, expected.collider) << x;
                }
            }
        }
    };
    auto touchingPairs = [&] {
        std::set<std::string> pairs;
        for (const BoxCollider* a : boxes)
            for (const BoxCollider* b : boxes)
                if (a != b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && (a->isTrigger || b->isTrigger) &&
                    (a->attachedBody() || b->attachedBody()) && touching(*a, *b))
                    pairs.insert(a->gameObject().name() + "-" + b->gameObject().name());
        return pairs;
    };
    auto reportedPairs = [&] {
        std::set<std::string> pairs;
        for (const std::string& c : contacts) {
            const std::size_t dot = c.find('.'), colon = c.find(':');
            const std::string what = c.substr(dot + 1, colon - dot - 1);
            if (what == "enter" || what == "stay") pairs.insert(c.substr(0, dot) + "-" + c.substr(colon + 1));
        }
        return pairs;
    };
    steps(1);
    EXPECT_EQ(reportedPairs(), touchingPairs());
    raysAgree("before");

    // All but the first ten zones and bodies leave together: the odd ones end their contact.
    contacts.clear();
    for (int i = 10; i < 60; ++i) {
        zones[static_cast<std::size_t>(i)]->setEnabled(false);
        bodies[static_cast<std::size_t>(i)]->setEnabled(false);
    }
    EXPECT_EQ(static_cast<int>(contacts.size()), 2 * 25);
    for (int i = 11; i < 60; i += 2) EXPECT_EQ(count("Z" + std::to_string(i) + ".exit:B" + std::to_string(i)), 1) << i;
    raysAgree("after they left");

    // A batch arrives: zones around the even bodies that stayed (new slots), twenty of the old
    // zones and bodies again (the slots just freed), with a ray between them.
    for (int i = 0; i < 10; i += 2)
        add("N" + std::to_string(i), {4.0f * static_cast<float>(i) + 2.0f, 0.5f, 0}, {2, 2, 2}, true, false);
    for (int i = 10; i < 20; ++i) zones[static_cast<std::size_t>(i)]->setEnabled(true);
    raysAgree("while they arrive");
    for (int i = 10; i < 30; ++i) bodies[static_cast<std::size_t>(i)]->setEnabled(true);
    contacts.clear();
    steps(1);
    EXPECT_EQ(reportedPairs(), touchingPairs());
    EXPECT_EQ(count("N4.enter:B4"), 1);
    EXPECT_EQ(count("Z11.enter:B11"), 1);
    EXPECT_EQ(count("Z21.enter:B21"), 0);
    raysAgree("after a step");
}

// A ray cast again with the same bits gets the answer a fresh walk would give, whatever changed
// in between: each case casts the ray (both with and without triggers, so both answers are kept),
// makes one change, and casts the same rays again, each answer checked field by field against a
// test of every box as it is now. The lane holds a trigger before the hit, the hit, a box behind
// it and one beside the ray; a second ray, one bit off, and a ray that misses are kept too.
TEST_F(PhysicsTest, KeptRayAnswersFollowEveryChangeOfWhatTheyMeet) {
    struct Lane {
        GameObject* holder;
        GameObject* trigger;
        GameObject* hit;
        GameObject* behind;
        GameObject* aside;
        BoxCollider* boxes[4] = {}; // of the four above, in that order
    };
    struct Case {
        const char* change;
        std::function<void(Lane&)> apply;
    };
    auto moveTo = [](GameObject* o, Vec3 at) { o->transform().setPosition(at); };
    // Every box made, in the order they were enabled first (no two lie at the same distance).
    std::vector<Handle<BoxCollider>> boxes;
    auto box = [&](GameObject* o, bool trigger = false) {
        BoxCollider* made = addBox(o, {1, 1, 1}, trigger);
        boxes.emplace_back(made);
        return made;
    };
    const std::vector<Case> cases = {
        {"nothing", [&](Lane&) {}},
        {"a step", [&](Lane&) { steps(1); }},
        {"the box beside moved, still beside", [&](Lane& l) { moveTo(l.aside, l.aside->transform().position() + Vec3{1, 2, 0}); }},
        {"the box beside moved onto the ray", [&](Lane& l) { moveTo(l.aside, l.hit->transform().position() - Vec3{2, 0, 0}); }},
        {"the box beside grown onto the ray", [&](Lane& l) { l.boxes[3]->setSize({1, 30, 1}); }},
        {"the hit moved off the ray", [&](Lane& l) { moveTo(l.hit, l.hit->transform().position() + Vec3{0, 9, 0}); }},
        {"the hit moved along the ray", [&](Lane& l) { moveTo(l.hit, l.hit->transform().position() + Vec3{0.25f, 0, 0}); }},
        {"the hit's centre moved", [&](Lane& l) { l.boxes[1]->setCenter({0, 0.2f, 0}); }},
        {"the box behind moved before the hit", [&](Lane& l) { moveTo(l.behind, l.hit->transform().position() - Vec3{1.5f, 0, 0}); }},
        {"the hit's parent moved", [&](Lane& l) { moveTo(l.holder, Vec3{0, 0, 1}); }},
        {"the hit disabled", [&](Lane& l) { l.boxes[1]->setEnabled(false); }},
        {"the hit deactivated", [&](Lane& l) { l.hit->setActive(false); }},
        {"the hit destroyed", [&](Lane& l) { GameObject::destroy(l.hit); steps(1); }},
        {"the hit destroyed, a box in its place", [&](Lane& l) {
             const Vec3 at = l.hit->transform().position();
             GameObject::destroy(l.hit);
             steps(1);
             box(place("Again", at));
         }},
        {"the hit disabled and enabled again", [&](Lane& l) {
             l.boxes[1]->setEnabled(false);
             l.boxes[1]->setEnabled(true);
         }},
        {"a box added before the hit", [&](Lane& l) { box(place("Added", l.hit->transform().position() - Vec3{3, 0, 0})); }},
        {"the hit made a trigger", [&](Lane& l) { l.boxes[1]->isTrigger = true; }},
        {"the trigger made solid", [&](Lane& l) { l.boxes[0]->isTrigger = false; }},
        {"the trigger disabled", [&](Lane& l) { l.boxes[0]->setEnabled(false); }},
        {"the box behind made a trigger and the hit disabled", [&](Lane& l) {
             l.boxes[2]->isTrigger = true;
             l.boxes[1]->setEnabled(false);
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].change);
        // Each case in a lane of its own, far from the others.
        const float z = 10.0f * static_cast<float>(i);
        GameObject* holder = place("Holder", {0, 0, 0});
        Lane lane{holder, place("Trigger", {2, 0.5f, z}), place("Hit", {6, 0.5f, z}), place("Behind", {12, 0.5f, z}),
                  place("Aside", {8, 4, z})};
        lane.hit->transform().setParent(&holder->transform());
        lane.boxes[0] = box(lane.trigger, true);
        lane.boxes[1] = box(lane.hit);
        lane.boxes[2] = box(lane.behind);
        lane.boxes[3] = box(lane.aside);
        const Vec3 from{-10, 0.5f, z}, to{30, 0.5f, z};
        const Vec3 offByOneBit{-10, 0.5f, z}, offTo{30, std::nextafter(0.5f, 1.0f), z};
        const Vec3 missFrom{-10, -5, z}, missTo{30, 5.5f, z};
        auto cast = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const auto& [a, b] : {std::pair{from, to}, std::pair{offByOneBit, offTo}, std::pair{missFrom, missTo}})
                for (const bool triggers : {false, true}) {
                    SCOPED_TRACE(triggers ? "triggers too" : "solids only");
                    // The nearest live box on the segment, the first enabled at equal distance.
                    const Collider* nearest = nullptr;
                    float best = 0.0f;
                    for (const Handle<BoxCollider>& h : boxes) {
                        const BoxCollider* c = h.get();
                        float f = 0.0f;
                        if (!c || !c->isActiveAndEnabled() || (c->isTrigger && !triggers) || !crosses(a, b, *c, f) ||
                            (nearest && f >= best))
                            continue;
                        best = f;
                        nearest = c;
                    }
                    RaycastHit hit;
                    ASSERT_EQ(Physics::raycast(a, b, hit, triggers), nearest != nullptr);
                    if (!nearest) continue;
                    const Vec3 point = a + (b - a) * best;
                    EXPECT_EQ(hit.collider, nearest) << hit.object->name() << " for " << nearest->gameObject().name();
                    EXPECT_EQ(hit.object, &nearest->gameObject());
                    EXPECT_TRUE(sameBits(hit.point.x, point.x) && sameBits(hit.point.y, point.y) &&
                                sameBits(hit.point.z, point.z) && sameBits(hit.distance, distance(a, point)));
                }
        };
        cast("before");
        cases[i].apply(lane);
        cast("after");
        cast("again");
    }
}

} // namespace
} // namespace sw

namespace sw {
namespace {

struct BodyState {
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    Vec3 angularVelocity;
};

// What a resting crate's run gives, step by step, to the bit.
struct RestTrace {
    std::vector<BodyState> states;
    std::vector<std::string> reports;
    uint64_t keptBeforeChange = 0;
    uint64_t keptAfterChange = 0;
};

// A crate settling on the ground inside a trigger zone; at frame 400 `change` is made, then the
// run goes on. Worked out, the crate carries a second box (a trigger far above, touching nothing),
// so none of its steps can be kept: both runs must agree at every step.
struct RestScene {
    Runtime& runtime;
    GameObject* ground;
    BoxCollider* groundBox;
    GameObject* crate;
    BoxCollider* crateBox;
    Rigidbody* body;
};

RestTrace restRun(const std::function<void(RestScene&)>& change, bool workedOut) {
    RuntimeOptions options;
    options.frameSeconds = 0.02;
    Runtime runtime(options);
    contacts.clear();
    // Resting at a height no float holds exactly, the crate wanders through a round of them.
    GameObject* ground = place("Ground", {0, -0.5f, 0});
    BoxCollider* groundBox = addBox(ground, {10, 1, 10});
    GameObject* zone = place("Zone", {1, 1, 2});
    addBox(zone, {3, 3, 3}, true);
    zone->addComponent<ContactLog>();
    GameObject* crate = place("Crate", {1, 3, 2});
    Rigidbody* body = crate->addComponent<Rigidbody>();
    BoxCollider* crateBox = addBox(crate, {1, 1.8f, 1});
    crateBox->setCenter({0, 0.9f, 0});
    if (workedOut) addBox(crate, {0.1f, 0.1f, 0.1f}, true)->setCenter({0, 100, 0});
    RestScene scene{runtime, ground, groundBox, crate, crateBox, body};
    RestTrace trace;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 400) {
            trace.keptBeforeChange = runtime.physics().keptStepsTaken();
            change(scene);
        }
        runtime.runFrame();
        trace.states.push_back({crate->transform().localPosition(), crate->transform().localRotation(), body->velocity,
                                body->angularVelocity});
    }
    trace.keptAfterChange = runtime.physics().keptStepsTaken() - trace.keptBeforeChange;
    trace.reports = contacts;
    return trace;
}

// A body at rest takes its steps from the moves it has taken before; any change to what a step
// reads makes it work the step out again, as it would have without them.
TEST(PhysicsRest, ARestingBodyStepsAsItWouldWorkingEveryStepOut) {
    struct Case {
        const char* what;
        std::function<void(RestScene&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](RestScene&) {}},
        {"the ground moved under it", [](RestScene& s) { s.ground->transform().setPosition({0, -0.3f, 0}); }},
        {"the ground taken away", [](RestScene& s) { s.groundBox->setEnabled(false); }},
        {"the ground made taller", [](RestScene& s) { s.groundBox->setSize({10, 1.4f, 10}); }},
        {"the ground turned trigger", [](RestScene& s) { s.groundBox->isTrigger = true; }},
        {"the ground put on the crate", [](RestScene& s) { s.ground->transform().setParent(&s.crate->transform()); }},
        {"a box put under it", [](RestScene&) { addBox(place("Step", {1, 0.4f, 2}), {1, 0.5f, 1}); }},
        {"its velocity set", [](RestScene& s) { s.body->velocity = {0.5f, 2, 0}; }},
        {"its position set", [](RestScene& s) { s.crate->transform().setPosition({1, 1.25f, 2}); }},
        {"a force added", [](RestScene& s) { s.body->addForce({0, 600, 0}); }},
        {"a move asked for", [](RestScene& s) { s.body->movePosition({2, 1.5f, 2}); }},
        {"its drag changed", [](RestScene& s) { s.body->drag = 5; }},
        {"its gravity turned off", [](RestScene& s) { s.body->useGravity = false; }},
        {"the world's gravity changed", [](RestScene& s) { s.runtime.physics().gravity = {0, -4, 0}; }},
        {"a shorter step", [](RestScene& s) { s.runtime.physics().step(0.01f); }},
        {"its collider switched off", [](RestScene& s) { s.crateBox->setEnabled(false); }},
        {"its box resized", [](RestScene& s) { s.crateBox->setSize({1, 2, 1}); }},
        {"its box turned trigger", [](RestScene& s) { s.crateBox->isTrigger = true; }},
        {"made kinematic", [](RestScene& s) { s.body->isKinematic = true; }},
        {"spun", [](RestScene& s) { s.body->angularVelocity = {0, 90, 0}; }},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestTrace kept = restRun(c.change, false);
        const RestTrace worked = restRun(c.change, true);
        EXPECT_GT(kept.keptBeforeChange, 100u) << "the crate came to rest on kept moves";
        EXPECT_EQ(worked.keptBeforeChange + worked.keptAfterChange, 0u);
        ASSERT_EQ(kept.states.size(), worked.states.size());
        for (std::size_t i = 0; i < kept.states.size(); ++i)
            ASSERT_TRUE(std::memcmp(&kept.states[i], &worked.states[i], sizeof(BodyState)) == 0) << "frame " << i;
        EXPECT_EQ(kept.reports, worked.reports);
    }
}

} // namespace
} // namespace sw
