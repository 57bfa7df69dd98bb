/*
 * Claims the shared `instance` on creation if no other counter holds it; levelComplete only writes
 * a log line.
 */
#include "robot_hud/enemy_plane_counter.h"

#include "engine/log.h"

namespace steelwing {

SW_REGISTER_COMPONENT(EnemyPlaneCounter)

void EnemyPlaneCounter::onCreated() {
    if (!instance) instance = this;
}

void EnemyPlaneCounter::levelComplete() { sw::Log::info(describe() + ": aircraft battle complete"); }

} // namespace steelwing
