#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kit_test_support.h"
#include "kits/kept_component.h"

namespace kits::testing {
namespace {

// Asks the kept component as it hears of its own destruction, when the others due this frame are
// already marked as going but still in their lists.
class AsksWhenDestroyed : public sw::Component {
public:
    KeptComponent<sw::Rigidbody>* kept = nullptr;
    sw::Rigidbody** seen = nullptr; // the test's own, as this component is gone once it is read
    void onDestroyed() override { *seen = kept->get(gameObject()); }
    SW_COMPONENT(AsksWhenDestroyed)
};

// A kept component must always read what getComponent reads now, whatever happened to the
// object's components since the last read.
class KeptComponentTest : public KitTest {
protected:
    void expectAsGetComponent() {
        EXPECT_EQ(kept.get(*o), o->getComponent<sw::Rigidbody>());
    }

    sw::GameObject* o = object("Body");
    KeptComponent<sw::Rigidbody> kept;
};

TEST_F(KeptComponentTest, FollowsAddingDestroyingAndReplacingTheComponent) {
    box(o);
    expectAsGetComponent(); // none yet
    sw::Rigidbody* first = body(o);
    expectAsGetComponent(); // added after it was found missing
    EXPECT_EQ(kept.get(*o), first);

    sw::Rigidbody* second = body(o);
    EXPECT_EQ(kept.get(*o), first); // a later one does not take the first one's place

    sw::GameObject::destroy(first);
    EXPECT_EQ(kept.get(*o), first); // still there until the end of the frame
    runFrames(1);
    EXPECT_EQ(kept.get(*o), second); // gone: the next one is found

    // One taken away and one added in the same frame: the list is as long as it was.
    sw::GameObject::destroy(second);
    runFrames(1);
    expectAsGetComponent(); // none again, with only the box left
    sw::Rigidbody* third = body(o);
    sw::GameObject::destroy(o->getComponent<sw::BoxCollider>());
    runFrames(1);
    EXPECT_EQ(kept.get(*o), third);
}

TEST_F(KeptComponentTest, AskedAboutAnotherObjectItLooksThere) {
    sw::Rigidbody* mine = body(o);
    sw::GameObject* other = object("Other");
    EXPECT_EQ(kept.get(*o), mine);
    EXPECT_EQ(kept.get(*other), nullptr);
    sw::Rigidbody* theirs = body(other);
    EXPECT_EQ(kept.get(*other), theirs);
    EXPECT_EQ(kept.get(*o), mine);
}

TEST_F(KeptComponentTest, AComponentMarkedGoingIsNotGivenEvenBeforeItLeaves) {
    sw::Rigidbody* seen = nullptr;
    auto* asker = o->addComponent<AsksWhenDestroyed>();
    asker->kept = &kept;
    asker->seen = &seen;
    sw::Rigidbody* first = body(o);
    sw::Rigidbody* second = body(o);
    EXPECT_EQ(kept.get(*o), first);
    sw::GameObject::destroy(asker);
    sw::GameObject::destroy(first);
    runFrames(1);
    EXPECT_EQ(seen, second) << "marked for destruction, the first is passed over";
}

// A copy has components of its own, and changes to one object's list say nothing of the other's.
TEST_F(KeptComponentTest, ACopyAndItsSourceAreEachAnsweredForTheirOwnList) {
    sw::Rigidbody* mine = body(o);
    EXPECT_EQ(kept.get(*o), mine);
    sw::GameObject* copy = sw::GameObject::instantiate(*o);
    sw::Rigidbody* copied = copy->getComponent<sw::Rigidbody>();
    ASSERT_NE(copied, mine);
    EXPECT_EQ(kept.get(*copy), copied);

    sw::Rigidbody* added = body(copy);
    sw::GameObject::destroy(copied);
    runFrames(1);
    EXPECT_EQ(kept.get(*copy), added);
    EXPECT_EQ(kept.get(*o), mine);

    sw::GameObject::destroy(mine);
    runFrames(1);
    EXPECT_EQ(kept.get(*o), nullptr);
    sw::GameObject* copyOfBare = sw::GameObject::instantiate(*o);
    EXPECT_EQ(kept.get(*copyOfBare), nullptr);
    sw::Rigidbody* late = body(copyOfBare);
    EXPECT_EQ(kept.get(*copyOfBare), late) << "added after the copy was found to have none";
    EXPECT_EQ(kept.get(*o), nullptr);
}

// Each change to an object's components gives it a stamp no object has had.
TEST_F(KeptComponentTest, EveryChangeToTheListGivesTheObjectANewStamp) {
    std::vector<uint64_t> stamps{o->componentStamp()};
    auto changed = [&](const char* what) {
        const uint64_t now = o->componentStamp();
        for (uint64_t before : stamps) EXPECT_NE(now, before) << what;
        stamps.push_back(now);
    };
    sw::Rigidbody* first = body(o);
    changed("added");
    sw::GameObject::destroy(first);
    runFrames(1);
    changed("destroyed");
    sw::GameObject* copy = sw::GameObject::instantiate(*o);
    for (uint64_t before : stamps) EXPECT_NE(copy->componentStamp(), before) << "a copy";
    stamps.push_back(copy->componentStamp());
    runFrames(1);
    EXPECT_EQ(o->componentStamp(), stamps[2]) << "a frame with no change keeps the stamp";
    o->setActive(false);
    o->setTag("Other");
    EXPECT_EQ(o->componentStamp(), stamps[2]) << "nor do changes to other than the list";
}

} // namespace
} // namespace kits::testing
