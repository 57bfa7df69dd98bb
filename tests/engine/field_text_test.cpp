/*
 * Checks the text a component's described fields show for each kind of value: plain values, a
 * vector, a struct, a property behind a getter, and a reference that turns empty when its target
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "tests/support/runtime_test.h"

namespace sw {
namespace {

struct Mark {
    int value = 3;
    SW_STRUCT(Mark, SW_FIELD(value))
};

class Inspected : public Component {
public:
    bool flag = true;
    float speed = 2.5f;
    std::string label = "on";
    Vec3 at{1, 2, 3};
    std::vector<int> counts{1, 2};
    Mark mark;
    Handle<GameObject> target;
    float clamped() const { return clamped_; }
    void setClamped(float v) { clamped_ = v; }

    SW_COMPONENT(Inspected, SW_FIELD(flag), SW_FIELD(speed), SW_FIELD(label), SW_FIELD(at), SW_FIELD(counts),
                 SW_FIELD(mark), SW_FIELD(target), SW_PROPERTY(clamped, setClamped))

private:
    float clamped_ = 0.5f;
};

class FieldTextTest : public testing::RuntimeTest {};

// The field must be described, since the lookup is dereferenced unchecked. The cast removes const
// because self() is given a mutable component here.
std::string shown(const Component& c, const std::string& field) {
    Component& self = const_cast<Component&>(c);
    return c.type().field(field)->show(c.type().self(self));
}

TEST_F(FieldTextTest, ShowsEachKindOfFieldAndAnEmptyReferenceAsNone) {
    GameObject* holder = object("Holder");
    // Made a child of the holder, so the reference shows as the path Holder/Aimed and not just a
    // name.
    GameObject* aimed = object("Aimed", {}, "", &holder->transform());
    auto* c = holder->addComponent<Inspected>();
    c->target = aimed;
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"flag", "true"},           {"speed", "2.5"},      {"label", "\"on\""},
        {"at", "[1, 2, 3]"},        {"counts", "[1, 2]"},  {"mark", "{value: 3}"},
        {"target", "Holder/Aimed"}, {"clamped", "0.5"},
    };
    for (const auto& [field, text] : expected) EXPECT_EQ(shown(*c, field), text) << field;
    // The target is destroyed during the frame that follows, so the reference is read after it.
    GameObject::destroy(aimed);
    runFrames(1);
    EXPECT_EQ(shown(*c, "target"), "none");
}

} // namespace
} // namespace sw
