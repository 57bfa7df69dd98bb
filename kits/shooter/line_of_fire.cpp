#include "kits/shooter/line_of_fire.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/collider.h"

namespace kits {
namespace {

bool belongsTo(const sw::GameObject& object, const sw::GameObject& owner) {
    for (const sw::GameObject* o = &object; o; o = o->parent())
        if (o == &owner) return true;
    return false;
}

// Where a segment that starts inside `box` leaves it, as a fraction of the segment.
float exitFraction(sw::Vec3 from, sw::Vec3 to, const sw::Collider& box) {
    const sw::Vec3 c = box.worldCenter(), half = box.worldHalfExtents();
    const float origin[3] = {from.x, from.y, from.z};
    const float delta[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
    const float centre[3] = {c.x, c.y, c.z};
    const float extent[3] = {half.x, half.y, half.z};
    float leave = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        if (delta[i] == 0.0f) continue;
        const float side = centre[i] + (delta[i] > 0.0f ? extent[i] : -extent[i]);
        leave = std::min(leave, (side - origin[i]) / delta[i]);
    }
    return leave;
}

} // namespace

bool castLineOfFire(sw::Vec3 from, sw::Vec3 to, const sw::GameObject& shooter, sw::RaycastHit& hit) {
    sw::Vec3 start = from;
    // Each pass steps out of one of the shooter's own boxes; a shooter has only a few.
    for (int pass = 0; pass < 8; ++pass) {
        if (!sw::Physics::raycast(start, to, hit)) return false;
        if (!belongsTo(*hit.object, shooter)) {
            hit.distance = sw::distance(from, hit.point);
            return true;
        }
        const float leave = exitFraction(start, to, *hit.collider);
        if (!(leave < 1.0f)) return false; // the target lies inside the shooter's own box
        start = start + (to - start) * (leave + 1e-4f);
    }
    return false;
}

} // namespace kits
