#pragma once
// The line a shooter fires along: a ray cast that passes through the shooter's own colliders, so
// a muzzle inside its own body still hits what is in front of it.
#include "engine/game_object.h"
#include "engine/physics/physics_world.h"

namespace kits {

// The first solid collider between `from` and `to` that does not belong to `shooter` or its
// children.
bool castLineOfFire(sw::Vec3 from, sw::Vec3 to, const sw::GameObject& shooter, sw::RaycastHit& hit);

} // namespace kits
