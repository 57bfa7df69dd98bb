/*
 * Turns world points into pixels in stages: into the camera's frame, divided by depth, then mapped
 * from -1..1 onto the screen. Screen size is asked of the current Runtime on each call and not
 * cached here.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/runtime.h"

namespace sw {

SW_REGISTER_COMPONENT(Camera)

int Camera::screenWidth() { return Runtime::current().screenWidth(); }
int Camera::screenHeight() { return Runtime::current().screenHeight(); }

float Camera::aspect() const {
    const int h = screenHeight();
    return h > 0 ? static_cast<float>(screenWidth()) / static_cast<float>(h) : 1.0f;
}

Vec3 Camera::worldToCameraPoint(Vec3 world) const {
    const Transform& t = transform();
    return inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 p = worldToCameraPoint(world);
    // A point in the camera's plane has no projection; keep the divide finite.
    constexpr float minDepth = 1e-6f;
    // The clamp serves the divide alone and keeps the sign, so a point just behind the plane still
    // mirrors; the returned z is the unclamped depth.
    const float depth = std::fabs(p.z) < minDepth ? (p.z < 0.0f ? -minDepth : minDepth) : p.z;
    // At 60 degrees focal is about 1.732, so a point 10 ahead and 5.77 up gets ndcY 1, the top
    // edge.
    const float focal = 1.0f / std::tan(fieldOfView * mathf::deg2rad * 0.5f);
    const float ndcX = p.x * focal / (aspect() * depth);
    const float ndcY = p.y * focal / depth;
    const auto w = static_cast<float>(screenWidth());
    const auto h = static_cast<float>(screenHeight());
    return {(ndcX + 1.0f) * 0.5f * w, (ndcY + 1.0f) * 0.5f * h, p.z};
}

Camera* Camera::main() {
    for (GameObject* o : GameObject::findAllWithTag(mainCameraTag))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace sw
