/*
 * Schedules the effect's own removal when it starts; a lifetime of 0 still counts.
 */
#include "kits/particle_effects/meteor_swarm.h"

#include "engine/game_object.h"

namespace kits {

SW_REGISTER_COMPONENT(MeteorSwarm)

void MeteorSwarm::onStarted() {
    if (lifetime >= 0.0f) sw::GameObject::destroy(&gameObject(), lifetime);
}

} // namespace kits
