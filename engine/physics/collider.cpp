#include "engine/physics/collider.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"

namespace sw {

SW_REGISTER_COMPONENT(Collider)
SW_REGISTER_COMPONENT(BoxCollider)

Vec3 Collider::worldCenter() const { return transform().transformPoint(localCenter()); }

Vec3 Collider::worldHalfExtents() const {
    Vec3 s = transform().lossyScale();
    Vec3 size = localSize();
    return {std::fabs(s.x * size.x) * 0.5f, std::fabs(s.y * size.y) * 0.5f, std::fabs(s.z * size.z) * 0.5f};
}

Rigidbody* Collider::attachedBody() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (Rigidbody* body = o->getComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::onEnabled() { Runtime::current().physics().add(*this); }
void Collider::onDisabled() { Runtime::current().physics().remove(*this); }

} // namespace sw
