#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "kit_test_support.h"
#include "kits/kept_component.h"

namespace kits::testing {
namespace {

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

} // namespace
} // namespace kits::testing
