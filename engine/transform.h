#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived from the parent chain and cached: a change to a transform marks it and its subtree
// stale, and the next read works the stale ones out again from their parents.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/same_bits.h"

namespace sw {

class GameObject;

enum class Space { self, world };

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // Setting the value a transform already has (to the bit) changes nothing, so it marks
    // nothing: the world placement worked out from the same bits is the same.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (sameBits(localPosition_, p)) return;
        localPosition_ = p;
        markWorldChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        if (sameBits(localRotation_, q)) return;
        localRotation_ = q;
        markWorldChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(localScale_, s)) return;
        localScale_ = s;
        markWorldChanged();
    }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::fromEuler(degrees)); }

    Vec3 position() const { return world().position; }
    void setPosition(Vec3 world);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const { return world().scale; }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Turns the object so its forward axis points at `target`, keeping `up` as close as possible.
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());
    void translate(Vec3 delta, Space space = Space::self);
    void moveForward(float distance) { translate(Vec3::forward() * distance, Space::self); }
    void rotate(Vec3 axis, float degrees, Space space = Space::self);

    // Hierarchy, through the owning object.
    Transform* parent() const;
    void setParent(Transform* parent, bool keepWorldPosition = true);
    std::size_t childCount() const;
    Transform* child(std::size_t index) const;
    // Descendant by relative path ("Arm/Hand"), or nullptr.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    // Told of every object with colliders in the physics world whose world placement goes stale,
    // once each time (a stale transform stays quiet until it is read again): the physics world
    // sets it once, and works out again only the boxes of the objects it was told of.
    using WorldChangeWatch = void (*)(GameObject& moved);
    static void setWorldChangeWatch(WorldChangeWatch watch) { worldChangeWatch_ = watch; }
    // Moves on whenever the world placement may have changed (it goes stale), so a cache of
    // something worked out from it can tell in one comparison whether it still holds: the
    // placement read at version v stands while the version is v.
    uint32_t worldVersion() const { return worldVersion_; }

private:
    friend class GameObject;

    struct World {
        Vec3 position{};
        Quat rotation{};
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };

    // The cached world placement, worked out again first if it is stale. A stale transform's
    // descendants are all stale too, so marking stops at the first stale one it meets; and a
    // fresh one none of whose children was worked out since it last marked them has only stale
    // children, so marking it does not walk them (freshBelow_).
    const World& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    void markWorldChanged();

    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    mutable World world_;
    mutable bool worldStale_ = true;
    // A child's placement may have been worked out since this one last marked its children:
    // set by the child's refresh, cleared when marking walks them. Children only come in stale
    // (GameObject::adoptChild marks them), and only a refresh makes one fresh.
    mutable bool freshBelow_ = false;
    uint32_t worldVersion_ = 0;
    static inline WorldChangeWatch worldChangeWatch_ = nullptr;
};

} // namespace sw
