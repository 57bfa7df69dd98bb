/*
 * Checks that handles follow their targets: they compare by what they name at the moment, read as
 * empty once the target is destroyed, and stay empty when its slot is taken again. The other half
 * covers GameObject::instantiate. A Part holds handles in many positions, buildTree points them
 * inside and outside a small tree, and the copy cases check that inside references lead into the
 * copy while outside ones stay. Destruction through GameObject::destroy needs a frame to take
 * effect; unloading a scene does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_loader.h"

namespace sw {
namespace {

struct Mark {
    int value = 0;
    // A handle inside a struct: the copy has to look for references within nested values too, both
    // in a single Mark and in a vector of them.
    Handle<GameObject> at;
    SW_STRUCT(Mark, SW_FIELD(value), SW_FIELD(at))
};

// A component with a field of every kind that copies must carry over.
class Part : public Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string title;
    Vec3 offset{};
    Color tint{};
    std::vector<int> numbers;
    Mark mark;
    std::vector<Mark> marks;
    Handle<GameObject> object;
    Handle<Transform> place;
    Handle<Part> part;
    // Typed as the base class but filled with a Part, so remapping has to work through a base
    // handle as well.
    Handle<Component> anyComponent;
    std::vector<Handle<GameObject>> objects;
    Binding onUse;

    // Not among the described fields; it counts the calls made on this very instance, which shows
    // where a binding leads.
    int used = 0;
    // Stays -1 until onCreated runs. That keeps "never created" apart from "created before its
    // fields were filled in", which would leave 0.
    int createdWithCount = -1; // what onCreated saw
    void use() { ++used; }
    void onCreated() override { createdWithCount = count; }

    SW_COMPONENT(Part, SW_FIELD(count), SW_FIELD(speed), SW_FIELD(flag), SW_FIELD(title), SW_FIELD(offset),
                 SW_FIELD(tint), SW_FIELD(numbers), SW_FIELD(mark), SW_FIELD(marks), SW_FIELD(object), SW_FIELD(place),
                 SW_FIELD(part), SW_FIELD(anyComponent), SW_FIELD(objects), SW_FIELD(onUse), SW_OP(use))
};

// A described base, and a property whose setter reads a field described before it: a copy takes
// the base's fields first and the rest in the order described, as each field's own copy would.
class Anchored : public Component {
public:
    int level = 0;
    Handle<GameObject> anchor;
    SW_COMPONENT(Anchored, SW_FIELD(level), SW_FIELD(anchor))
};

class Limited final : public Anchored {
public:
    float limit = 1.0f;
    std::vector<Handle<GameObject>> marks;
    float limited() const { return limited_; }
    // The result depends on what limit holds at this moment. Setting 4 against the default limit
    // gives min(4, 1) = 1; after limit has become 5 it gives 4.
    void setLimited(float v) { limited_ = std::min(v, limit); }
    SW_COMPONENT(Limited, SW_BASE(Anchored), SW_FIELD(limit), SW_PROPERTY(limited, setLimited), SW_FIELD(marks))

private:
    float limited_ = 0.0f;
};

// The target, or a test failure (thrown, so gtest reports it) when there is none.
template <class T>
T& must(T* p) {
    // Throwing ends the case before a null is used, and lets the check sit inside an expression,
    // where an ASSERT macro cannot stand.
    if (!p) throw std::runtime_error("expected an object, found none");
    return *p;
}

class HandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        typeInfoOf<Part>();
    }
    Runtime runtime;
};

TEST_F(HandleTest, EqualityComparesWhatTheHandlesNameNow) {
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    Handle<GameObject> a1 = a, a2 = a, bh = b, none, alsoNone = nullptr;
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == bh);
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(a1 == none);
    EXPECT_TRUE(a1 == a);
    EXPECT_FALSE(bh == a);
    EXPECT_TRUE(none == static_cast<GameObject*>(nullptr));

    GameObject::destroy(a);
    GameObject::destroy(b);
    runtime.runFrame();
    // The same two handles compared unequal while a and b lived. Equality can change over time, so
    // it cannot tell two destroyed targets apart.
    EXPECT_TRUE(a1 == bh) << "handles to destroyed targets all read as empty";
    EXPECT_TRUE(a1 == none);
    EXPECT_FALSE(a1);
}

TEST_F(HandleTest, AHandleStaysEmptyWhenItsSlotIsReused) {
    GameObject* o = GameObject::create("old");
    Part* part = o->addComponent<Part>();
    Handle<GameObject> oldObject = o;
    Handle<Part> oldPart = part;
    // Converted while the target is alive; the last check of this case converts after it is gone.
    // Both routes must end up empty.
    Handle<Component> asBase = oldPart;
    EXPECT_EQ(asBase.get(), part);
    // Kept aside now, because the old index is needed after the handle has become empty.
    const ObjectId oldId = oldObject.id();
    GameObject::destroy(o);
    runtime.runFrame();

    bool reused = false;
    // Keeps creating objects until one lands on the old index, at most 8 times. Without a reused
    // slot the checks below would pass without testing anything, hence the assertion after the
    // loop.
    for (int i = 0; i < 8 && !reused; ++i) {
        GameObject* fresh = GameObject::create("fresh");
        fresh->addComponent<Part>();
        reused = fresh->id().index == oldId.index;
    }
    ASSERT_TRUE(reused) << "the test needs the old slot in use again";
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldPart);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(Handle<Component>(oldPart).get(), nullptr);
}

TEST_F(HandleTest, HandlesInStaticsEmptyWhenTheirSceneGoes) {
    // Outlives the runtime and is never reset by hand, so it has to turn empty through the unload
    // alone.
    static Handle<Part> instance;
    instance = GameObject::create("singleton")->addComponent<Part>();
    ASSERT_TRUE(instance);
    runtime.scenes().activeScene().unload();
    EXPECT_FALSE(instance);
    // Called by name to look at the pointer it returns without going through it.
    EXPECT_EQ(instance.operator->(), nullptr);
}

// A tree with references inside it, to itself and to an object outside it.
struct Tree {
    // Plain pointers that own nothing; they hold as long as the objects live in the scene.
    GameObject* root;
    GameObject* child;
    GameObject* grandchild;
    GameObject* outside;
    Part* rootPart;
    Part* childPart;
};

// Gives root > child > grandchild with a Part on root and child, plus an unrelated object.
// References run down the tree, up from child to root, from the root's Part to itself, and out of
// the tree, so a copy meets each direction.
Tree buildTree() {
    Tree t{};
    t.outside = GameObject::create("outside");
    t.root = GameObject::create("root");
    t.child = GameObject::create("child", &t.root->transform());
    t.grandchild = GameObject::create("grandchild", &t.child->transform());
    t.childPart = t.child->addComponent<Part>();
    t.rootPart = t.root->addComponent<Part>();
    Part& p = *t.rootPart;
    p.count = 7;
    p.speed = 2.5f;
    p.flag = true;
    p.title = "leader";
    p.offset = {1, 2, 3};
    p.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    p.numbers = {4, 5};
    p.mark = {1, t.grandchild};
    p.marks = {{2, t.child}, {3, t.outside}};
    p.object = t.child;
    p.place = &t.grandchild->transform();
    p.part = t.childPart;
    p.anyComponent = t.rootPart;
    // The empty entry in the last place checks that a copy keeps it, and so keeps the length at 3.
    p.objects = {t.root, t.outside, nullptr};
    // Bound to the child's Part, so after a copy invoke() must reach the copied child and not this
    // one.
    p.onUse.target = t.childPart;
    p.onUse.op = typeInfoOf<Part>().op("use");
    t.childPart->object = t.outside;
    t.childPart->part = t.rootPart;
    t.root->transform().setLocalPosition({5, 0, 0});
    t.child->transform().setLocalPosition({0, 1, 0});
    return t;
}

TEST_F(HandleTest, InstantiateCopiesTheTreeAndRemapsReferencesInsideIt) {
    Tree t = buildTree();
    GameObject* copy = GameObject::instantiate(*t.root);
    ASSERT_NE(copy, t.root);
    ASSERT_EQ(copy->childCount(), 1u);
    GameObject* child = &must(copy->child(0));
    ASSERT_EQ(child->childCount(), 1u);
    GameObject* grandchild = &must(child->child(0));
    EXPECT_EQ(copy->name(), "root");
    EXPECT_EQ(grandchild->path(), "root/child/grandchild");
    // World position: the root's local (5, 0, 0) plus the child's (0, 1, 0), so both local
    // positions were copied.
    EXPECT_EQ(child->transform().position(), (Vec3{5, 1, 0}));

    Part* p = &must(copy->getComponent<Part>());
    Part* cp = &must(child->getComponent<Part>());
    ASSERT_NE(p, t.rootPart);
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->title, "leader");
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(p->tint.a, 0.4f);
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));

    // Inside the tree: into the copy. Outside: unchanged.
    EXPECT_EQ(p->object.get(), child);
    EXPECT_EQ(p->place.get(), &grandchild->transform());
    EXPECT_EQ(p->part.get(), cp);
    // The source's handle named its own component, so the copy's must name itself.
    EXPECT_EQ(p->anyComponent.get(), p);
    EXPECT_EQ(p->mark.at.get(), grandchild);
    ASSERT_EQ(p->marks.size(), 2u);
    EXPECT_EQ(p->marks[0].at.get(), child);
    EXPECT_EQ(p->marks[1].at.get(), t.outside);
    EXPECT_EQ(p->marks[1].value, 3);
    ASSERT_EQ(p->objects.size(), 3u);
    EXPECT_EQ(p->objects[0].get(), copy);
    EXPECT_EQ(p->objects[1].get(), t.outside);
    EXPECT_FALSE(p->objects[2]);
    EXPECT_EQ(cp->object.get(), t.outside);
    EXPECT_EQ(cp->part.get(), p);
    // Shows which target the copied binding calls: the count rises on the copied child and stays 0
    // on the source's.
    p->onUse.invoke();
    EXPECT_EQ(cp->used, 1);
    EXPECT_EQ(t.childPart->used, 0);

    // The source is as it was.
    EXPECT_EQ(t.rootPart->object.get(), t.child);
    EXPECT_EQ(t.childPart->part.get(), t.rootPart);

    // The copy is live at once, and its components saw their field values when created.
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_TRUE(p->isActiveAndEnabled());
    // 7 and not 0 means the fields were filled in before onCreated ran.
    EXPECT_EQ(p->createdWithCount, 7);
}

TEST_F(HandleTest, ACopyTakesTheBasesFieldsAndSetsAPropertyAfterTheFieldsBeforeIt) {
    GameObject* source = GameObject::create("source");
    GameObject* inside = GameObject::create("inside", &source->transform());
    GameObject* outside = GameObject::create("outside");
    auto& limited = must(source->addComponent<Limited>());
    limited.level = 3;
    limited.anchor = inside;
    limited.limit = 5.0f;
    limited.setLimited(4.0f);
    // One reference inside the tree, one outside, one empty: remapped, kept and left empty, in
    // that order.
    limited.marks = {inside, outside, {}};

    GameObject& copy = must(GameObject::instantiate(*source));
    const Limited& copied = must(copy.getComponent<Limited>());
    EXPECT_EQ(copied.level, 3);
    EXPECT_EQ(copied.anchor.get(), copy.child(0));
    EXPECT_EQ(copied.limit, 5.0f);
    EXPECT_EQ(copied.limited(), 4.0f) << "set once the limit before it was copied, not against the default";
    ASSERT_EQ(copied.marks.size(), 3u);
    EXPECT_EQ(copied.marks[0].get(), copy.child(0));
    EXPECT_EQ(copied.marks[1].get(), outside);
    EXPECT_FALSE(copied.marks[2]);
}

TEST_F(HandleTest, InstantiateKeepsActiveAndEnabledFlags) {
    Tree t = buildTree();
    // Two different switches: an inactive object keeps its components from being created, while a
    // disabled component on an active object is still created.
    t.child->setActive(false);
    t.rootPart->setEnabled(false);
    GameObject* copy = GameObject::instantiate(*t.root);
    Part& p = must(copy->getComponent<Part>());
    EXPECT_FALSE(p.enabled());
    EXPECT_FALSE(p.isActiveAndEnabled());
    EXPECT_EQ(p.createdWithCount, 7) << "a disabled component is still created";
    GameObject& child = must(copy->child(0));
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(must(child.getComponent<Part>()).createdWithCount, -1) << "inactive: not created";

    // With the root itself inactive the copy starts inactive too, so this time the root's Part is
    // not created either.
    t.root->setActive(false);
    GameObject* inactiveCopy = GameObject::instantiate(*t.root);
    EXPECT_FALSE(inactiveCopy->activeInHierarchy());
    EXPECT_EQ(must(inactiveCopy->getComponent<Part>()).createdWithCount, -1);
}

TEST_F(HandleTest, InstantiateAtAPlaceUnderAParent) {
    Tree t = buildTree();
    GameObject* holder = GameObject::create("holder");
    holder->transform().setPosition({10, 0, 0});
    // An offset and scaled parent separates world from local placement. To stand at world (1, 2,
    // 3) the copy needs local ((1 - 10) / 2, 2 / 2, 3 / 2) = (-4.5, 1, 1.5), so the arguments are
    // taken as world values. They also replace the root's own (5, 0, 0).
    holder->transform().setLocalScale({2, 2, 2});
    GameObject* copy =
        GameObject::instantiate(*t.root, Vec3{1, 2, 3}, Quat::fromEuler({0, 90, 0}), &holder->transform());
    EXPECT_EQ(copy->parent(), holder);
    const Vec3 at = copy->transform().position();
    // Compared with a tolerance, because going through the parent's scale and a rotation can cost
    // exactness.
    EXPECT_NEAR(at.x, 1.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);
    EXPECT_NEAR(at.z, 3.0f, 1e-5f);
    EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(copy->path(), "holder/root");
}

TEST_F(HandleTest, CopiesLeaveOutWhatIsBeingDestroyed) {
    Tree t = buildTree();
    Part* going = t.root->addComponent<Part>();
    going->count = 99;
    GameObject::destroy(going);
    GameObject::destroy(t.grandchild);
    // Both destructions take effect here, so the copy is made from a tree that has one Part on its
    // root and no grandchild.
    runtime.runFrame();
    GameObject* copy = GameObject::instantiate(*t.root);
    EXPECT_EQ(copy->getComponents<Part>().size(), 1u);
    EXPECT_EQ(must(copy->child(0)).childCount(), 0u);
    EXPECT_FALSE(must(copy->getComponent<Part>()).place) << "it named the destroyed grandchild";
}

// Templates of a scene file are trees kept out of the hierarchy; copies made at run time point
// into themselves.
TEST_F(HandleTest, SceneTemplatesInstantiateAtRunTime) {
    const std::string text = R"({
      "templates": [
        {"name": "Enemy", "components": [{"type": "Part", "count": 3, "object": "Enemy/Gun",
                                          "part": "Enemy/Gun", "onUse": {"target": "./Gun", "component": "Part", "op": "use"}}],
         "children": [{"name": "Gun", "components": [{"type": "Part", "object": "Enemy"}]}]}
      ]
    })";
    std::vector<std::string> errors;
    // The scene owns the templates, so it has to stay alive for as long as enemy is used.
    std::unique_ptr<Scene> scene = SceneLoader::loadText("templates", 0, text, "templates.json", nullptr, errors);
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
    const GameObject* enemy = scene->findTemplate("Enemy");
    ASSERT_TRUE(enemy);
    EXPECT_FALSE(enemy->activeInHierarchy());
    EXPECT_EQ(must(enemy->getComponent<Part>()).createdWithCount, -1) << "a template's components are never created";

    GameObject* first = GameObject::instantiate(*enemy);
    GameObject* second = GameObject::instantiate(*enemy);
    // Two copies of one template: each must refer to its own gun. Were the binding shared, one gun
    // would count 2 and the other 0.
    for (GameObject* copy : {first, second}) {
        Part& p = must(copy->getComponent<Part>());
        GameObject& gun = must(copy->child(0));
        Part& gunPart = must(gun.getComponent<Part>());
        EXPECT_EQ(p.createdWithCount, 3);
        EXPECT_EQ(p.object.get(), &gun);
        EXPECT_EQ(p.part.get(), &gunPart);
        EXPECT_EQ(gunPart.object.get(), copy);
        p.onUse.invoke();
        EXPECT_EQ(gunPart.used, 1);
    }
    // Neither copy's call reached the template's own gun.
    EXPECT_EQ(must(must(enemy->child(0)).getComponent<Part>()).used, 0);
}

} // namespace
} // namespace sw
