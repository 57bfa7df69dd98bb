#include <gtest/gtest.h>

#include <functional>

#include "engine/same_bits.h"
#include "kit_test_support.h"
#include "kits/kept_placement.h"

namespace kits::testing {
namespace {

// Two like hierarchies, a base with an arm under it and a camera under the arm: the kept one is
// placed through KeptPlacement, the other straight through Transform. Whatever happens to either
// between two sets (done to both alike), the kept camera must end up with the same bits.
class KeptPlacementTest : public KitTest {
protected:
    struct Rig {
        sw::GameObject* base;
        sw::GameObject* arm;
        sw::GameObject* camera;
        sw::GameObject* otherArm; // a second parent with the same world version
    };

    static Rig rig(const char* name) {
        sw::GameObject* base = object(name, {1, 2, 3});
        base->transform().setEulerAngles({0, 20, 0});
        sw::GameObject* arm = object("Arm", {0, 1, 0}, "", &base->transform());
        arm->transform().setLocalScale({2, 2, 2});
        // Made as the arm is, so that its world version is the arm's.
        sw::GameObject* otherArm = object("OtherArm", {0, 3, 0}, "", &base->transform());
        otherArm->transform().setLocalScale({2, 2, 2});
        sw::GameObject* camera = object("Camera", {}, "", &arm->transform());
        return {base, arm, camera, otherArm};
    }

    void place(sw::Vec3 position, sw::Quat rotation) {
        placement.setPosition(kept.camera->transform(), position);
        placement.setRotation(kept.camera->transform(), rotation);
        plain.camera->transform().setPosition(position);
        plain.camera->transform().setRotation(rotation);
    }

    void expectSameBits(const char* after) {
        const sw::Transform& a = kept.camera->transform();
        const sw::Transform& b = plain.camera->transform();
        EXPECT_TRUE(sw::sameBits(a.localPosition(), b.localPosition())) << after;
        EXPECT_TRUE(sw::sameBits(a.localRotation(), b.localRotation())) << after;
        EXPECT_TRUE(sw::sameBits(a.position(), b.position())) << after;
        EXPECT_TRUE(sw::sameBits(a.rotation(), b.rotation())) << after;
    }

    Rig kept = rig("Kept");
    Rig plain = rig("Plain");
    KeptPlacement placement;
};

TEST_F(KeptPlacementTest, ASkippedSetLeavesWhatTheSetWouldHave) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Rig&) {}},
        {"the camera moved", [](Rig& r) { r.camera->transform().setLocalPosition({9, 9, 9}); }},
        {"the camera turned", [](Rig& r) { r.camera->transform().setLocalEulerAngles({5, 6, 7}); }},
        {"the parent moved", [](Rig& r) { r.arm->transform().setLocalPosition({0, 4, 0}); }},
        {"the parent scaled", [](Rig& r) { r.arm->transform().setLocalScale({3, 1, 3}); }},
        {"the root turned", [](Rig& r) { r.base->transform().setEulerAngles({0, 80, 10}); }},
        // Moved with its local placement kept, so that only what it hangs under differs.
        {"another parent", [](Rig& r) { r.camera->transform().setParent(&r.otherArm->transform(), false); }},
        {"at the root", [](Rig& r) { r.camera->transform().setParent(nullptr, false); }},
    };
    const sw::Vec3 position{4, 5, 6};
    const sw::Quat rotation = sw::Quat::fromEuler({90, 30, 0});
    for (const Case& c : cases) {
        place(position, rotation);
        c.change(kept);
        c.change(plain);
        place(position, rotation);
        expectSameBits(c.name);
        place(position, rotation); // and again, as kept
        expectSameBits(c.name);
    }
    place({4, 5, 7}, sw::Quat::fromEuler({90, 31, 0})); // a new world value is set
    expectSameBits("a new place");
}
} // namespace
} // namespace kits::testing
