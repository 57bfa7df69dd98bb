#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace sw {
namespace {

std::vector<std::string> names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o ? o->name() : "(none)");
    return out;
}

std::string nameOf(const GameObject* o) { return o ? o->name() : "(none)"; }

// In its frame step, changes what the look-ups after it see: a tag, an object's active flag.
class Changer : public Component {
public:
    GameObject* retag = nullptr;
    GameObject* hide = nullptr;
    void onFrame() override {
        if (retag) retag->setTag("Enemy");
        if (hide) hide->setActive(false);
    }
    SW_COMPONENT(Changer)
};

// Looks the tag up in its frame step, after the changer.
class Seeker : public Component {
public:
    std::vector<std::string> seen;
    std::string first;
    void onFrame() override {
        seen = names(GameObject::findAllWithTag("Enemy"));
        first = nameOf(GameObject::findWithTag("Enemy"));
    }
    SW_COMPONENT(Seeker)
};

// Asks a kept look-up as it goes out of the hierarchy.
class Asker : public Component {
public:
    const TagLookup* lookup = nullptr;
    std::string* seen = nullptr; // outlives the asker
    void onDisabled() override { *seen = nameOf(lookup->first()); }
    SW_COMPONENT(Asker)
};

class TagTest : public ::testing::Test {
protected:
    TagTest() { Log::setEcho(false); }
    static GameObject* tagged(const char* name, const char* tag, Transform* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        o->setTag(tag);
        return o;
    }
    Runtime runtime;
};

// Results come in hierarchy order whatever order the objects were made, tagged or moved in.
TEST_F(TagTest, LookUpsGiveHierarchyOrder) {
    GameObject* first = GameObject::create("First");
    GameObject* second = GameObject::create("Second");
    tagged("C", "Enemy", &second->transform());
    tagged("B", "Enemy", &first->transform());
    GameObject* a = tagged("A", "Enemy", &first->transform());
    GameObject* deep = GameObject::create("Deep", &a->transform());
    tagged("A1", "Enemy", &deep->transform());
    second->setTag("Enemy");
    EXPECT_EQ(names(GameObject::findAllWithTag("Enemy")), (std::vector<std::string>{"B", "A", "A1", "Second", "C"}));
    EXPECT_EQ(nameOf(GameObject::findWithTag("Enemy")), "B");

    // Moved to the front: A's tree now comes after the second root's.
    a->transform().setParent(&second->transform());
    EXPECT_EQ(names(GameObject::findAllWithTag("Enemy")), (std::vector<std::string>{"B", "Second", "C", "A", "A1"}));
    // A root kept across loads comes after the scene's own objects.
    GameObject::surviveSceneLoads(first);
    EXPECT_EQ(names(GameObject::findAllWithTag("Enemy")), (std::vector<std::string>{"Second", "C", "A", "A1", "B"}));
    EXPECT_EQ(nameOf(GameObject::findWithTag("Enemy")), "Second");
    EXPECT_EQ(GameObject::findWithTag("Nobody"), nullptr);
    EXPECT_TRUE(GameObject::findAllWithTag("Nobody").empty());
}

// Only active objects that are not being destroyed, as the index follows them in and out.
TEST_F(TagTest, LookUpsFollowActivationDestructionAndTagChanges) {
    GameObject* group = GameObject::create("Group");
    GameObject* a = tagged("A", "Enemy", &group->transform());
    GameObject* b = tagged("B", "Enemy", &group->transform());
    GameObject* c = tagged("C", "Enemy");
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {"group hidden", [&] { group->setActive(false); }, {"C"}},
        {"tag changed while hidden", [&] { a->setTag("Friend"); }, {"C"}},
        {"group shown", [&] { group->setActive(true); }, {"B", "C"}},
        {"tag changed back", [&] { a->setTag("Enemy"); }, {"A", "B", "C"}},
        {"own flag off", [&] { b->setActive(false); }, {"A", "C"}},
        {"tag cleared", [&] { c->setTag(""); }, {"A"}},
        {"own flag on", [&] { b->setActive(true); }, {"A", "B"}},
        {"destroyed at the end of the frame", [&] {
             GameObject::destroy(a);
             runtime.runFrame();
         }, {"B"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(names(GameObject::findAllWithTag("Enemy")), step.expected) << step.what;
        EXPECT_EQ(nameOf(GameObject::findWithTag("Enemy")), step.expected.empty() ? "(none)" : step.expected.front())
            << step.what;
    }
    // The empty tag is every untagged active object.
    EXPECT_EQ(names(GameObject::findAllWithTag("")), (std::vector<std::string>{"Group", "C"}));
}

// A kept look-up answers as findWithTag does through every change, from before its tag was ever
// indexed: one object of the tag (its quick case), several, none.
TEST_F(TagTest, AKeptLookUpAnswersAsFindWithTag) {
    const TagLookup lookout("Lookout");
    EXPECT_EQ(lookout.first(), nullptr);
    GameObject* group = GameObject::create("Group");
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {"first tagged", [&] { b = tagged("B", "Lookout"); }, "B"},
        {"an earlier one tagged", [&] { a = tagged("A", "Lookout", &group->transform()); }, "A"},
        {"the earlier one moved behind", [&] { a->transform().setParent(&b->transform()); }, "B"},
        {"the later one deactivated", [&] { b->setActive(false); }, "(none)"},
        {"back, with its child", [&] { b->setActive(true); }, "B"},
        {"retagged", [&] { b->setTag("Other"); }, "A"},
        {"the last one renamed away", [&] { a->setTag(""); }, "(none)"},
        {"tagged again", [&] { a->setTag("Lookout"); }, "A"},
        {"destroyed", [&] {
             GameObject::destroy(a);
             runtime.runFrame();
         }, "(none)"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(nameOf(lookout.first()), step.expected) << step.what;
        EXPECT_EQ(lookout.first(), GameObject::findWithTag("Lookout")) << step.what;
    }
}

// An object whose destruction is under way is not found, even while it is still indexed: here
// the asker goes out first and the tagged object, due in the same frame, is still to go.
TEST_F(TagTest, AKeptLookUpLeavesOutWhatIsBeingDestroyed) {
    const TagLookup lookout("Sentry");
    GameObject* askerObject = GameObject::create("Asker");
    std::string seen;
    auto* asker = askerObject->addComponent<Asker>();
    asker->lookup = &lookout;
    asker->seen = &seen;
    GameObject* sentry = tagged("Sentry", "Sentry");
    EXPECT_EQ(lookout.first(), sentry);
    GameObject::destroy(askerObject);
    GameObject::destroy(sentry);
    runtime.runFrame();
    EXPECT_EQ(seen, "(none)");
    EXPECT_EQ(lookout.first(), nullptr);
}

// A change made in one frame step is seen by the steps after it in the same frame.
TEST_F(TagTest, ChangesInTheMiddleOfAFrameShowAtOnce) {
    GameObject* guard = tagged("Guard", "Enemy");
    GameObject* thug = tagged("Thug", "Civilian");
    auto* changer = GameObject::create("Changer")->addComponent<Changer>();
    auto* seeker = GameObject::create("Seeker")->addComponent<Seeker>();
    runtime.runFrame();
    EXPECT_EQ(seeker->seen, (std::vector<std::string>{"Guard"}));
    changer->retag = thug;
    changer->hide = guard;
    runtime.runFrame();
    EXPECT_EQ(seeker->seen, (std::vector<std::string>{"Thug"}));
    EXPECT_EQ(seeker->first, "Thug");
}

} // namespace
} // namespace sw
