/*
 * Checks that a transform's world position, rotation and scale stay right after changes to it, to
 * its ancestors or to its parent link. The expected placement is recomputed from local values by
 * walking to the root, then compared with what the transform reports. The tests read before and
 * between changes, so that a stored placement exists which a later change has to make out of date.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {
namespace {

// World placement worked out from the locals up the chain, the slow way, to check the cache.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

// Recurses to the root, where local and world are the same, and combines on the way back. It asks
// for parents and locals alone, so a stale world value cannot slip into the expectation.
Placement fromLocals(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Placement up = fromLocals(*p);
    const Vec3 s = t.localPosition();
    // The parent's scale applies before its rotation: with scale (2, 1, 3), an offset of (1, 0, 0)
    // becomes (2, 0, 0) and is then turned.
    const Vec3 scaledLocal{up.scale.x * s.x, up.scale.y * s.y, up.scale.z * s.z};
    const Vec3 ls = t.localScale();
    return {up.position + up.rotation * scaledLocal, up.rotation * t.localRotation(),
            {up.scale.x * ls.x, up.scale.y * ls.y, up.scale.z * ls.z}};
}

void expectCurrent(const Transform& t, const char* after) {
    SCOPED_TRACE(after);
    const Placement want = fromLocals(t);
    // No tolerance is given, so reordering the arithmetic in fromLocals may fail these checks
    // through rounding.
    EXPECT_EQ(t.position(), want.position);
    EXPECT_EQ(t.rotation(), want.rotation);
    EXPECT_EQ(t.lossyScale(), want.scale);
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() { Log::setEcho(false); }
    Runtime runtime;
};

// A read caches the world placement; every change above or at an object shows in its next read.
TEST_F(TransformTest, WorldReadsFollowEveryChangeUpTheChain) {
    GameObject* root = GameObject::create("Root");
    GameObject* arm = GameObject::create("Arm", &root->transform());
    GameObject* hand = GameObject::create("Hand", &arm->transform());
    GameObject* other = GameObject::create("Other");
    arm->transform().setLocalPosition({1, 0, 0});
    hand->transform().setLocalPosition({0, 2, 0});
    Transform& t = hand->transform();
    expectCurrent(t, "first read");

    struct Step {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the objects as
        // arguments. The steps build on each other, so their order matters.
        void (*change)(GameObject& root, GameObject& arm, GameObject& hand, GameObject& other);
    };
    const Step changes[] = {
        {"root moved", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().setPosition({5, 0, 0}); }},
        {"root turned", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().rotate({0, 1, 0}, 90); }},
        {"root scaled", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().setLocalScale({2, 1, 3}); }},
        {"arm turned in the world", [](GameObject&, GameObject& a, GameObject&, GameObject&) {
             a.transform().rotate({1, 0, 0}, 30, Space::world); }},
        {"arm translated", [](GameObject&, GameObject& a, GameObject&, GameObject&) { a.transform().translate({0, 0, 1}); }},
        {"hand's own euler angles", [](GameObject&, GameObject&, GameObject& h, GameObject&) {
             h.transform().setLocalEulerAngles({0, 0, 45}); }},
        {"arm looks at a point", [](GameObject&, GameObject& a, GameObject&, GameObject&) { a.transform().lookAt({3, 4, 5}); }},
        {"other parent, world kept", [](GameObject&, GameObject& a, GameObject&, GameObject& o) {
             o.transform().setPosition({-4, 1, 0});
             a.transform().setParent(&o.transform());
         }},
        {"other parent moved", [](GameObject&, GameObject&, GameObject&, GameObject& o) { o.transform().setPosition({0, 7, 0}); }},
        {"back to a root, locals kept", [](GameObject&, GameObject& a, GameObject&, GameObject&) {
             // With the locals kept and no parent left, the arm's world placement becomes its
             // local one.
             a.transform().setParent(nullptr, false); }},
    };
    for (const Step& step : changes) {
        (void)t.position(); // read, so the cache is fresh before the change
        step.change(*root, *arm, *hand, *other);
        expectCurrent(t, step.what);
        expectCurrent(arm->transform(), step.what);
    }
}

// Two reads in a row without a change give the same answer, and a move that is read in the
// middle of a chain leaves the parts below it current too.
TEST_F(TransformTest, AReadInTheMiddleOfAChainKeepsTheRestCurrent) {
    Transform* at = nullptr;
    std::vector<Transform*> chain;
    for (int i = 0; i < 16; ++i) {
        // The first link gets a null parent and becomes the root; each later one hangs from the
        // link before it.
        at = &GameObject::create("Link", at)->transform();
        at->setLocalPosition({1, 0, 0});
        at->setLocalEulerAngles({0, 10, 0});
        chain.push_back(at);
    }
    Transform& leaf = *chain.back();
    EXPECT_EQ(leaf.position(), leaf.position());
    chain[0]->setLocalPosition({0, 3, 0});
    // This read refreshes the chain down to link 8 and leaves the links below it unread. The scale
    // at link 4 then has to reach both the refreshed part and the leaf.
    expectCurrent(*chain[8], "middle read first");
    chain[4]->setLocalScale({2, 2, 2});
    expectCurrent(leaf, "leaf after a scale above the middle");
    expectCurrent(*chain[8], "middle after the same");
}

} // namespace
} // namespace sw
