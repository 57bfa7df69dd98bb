#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values are
// derived from the parent chain on each read.
#include <cstddef>
#include <string_view>

#include "engine/math.h"
#include "engine/object.h"

namespace sw {

class GameObject;

enum class Space { self, world };

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::fromEuler(degrees); }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 lossyScale() const;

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

private:
    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
};

} // namespace sw
