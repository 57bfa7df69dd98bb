#include "robot_hud/spwan_meteor.h"

#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "kits/particle_effects/meteor_swarm.h"
#include "robot_hud/scene_steps.h"

namespace steelwing {

SW_REGISTER_COMPONENT(spwanMeteor)

namespace {

kits::MeteorSwarm* swarmOf(const sw::GameObject& swarmTemplate) {
    // Templates wait under an inactive holder, so inactive children are searched too.
    return swarmTemplate.getComponentInChildren<kits::MeteorSwarm>(true);
}

} // namespace

void spwanMeteor::onTriggerStay(sw::Collider& other) {
    if (isFiringMeteor || !scene_steps::isPlayer(other)) return;
    sw::Transform* from = spawnPoint.get();
    if (!from) return reportMissing("spawnPoint");
    const sw::GameObject* swarmTemplate = meteor.get();
    if (!swarmTemplate) return reportMissing("meteor");
    fireSwarm(*from, *swarmTemplate);
}

void spwanMeteor::fireSwarm(sw::Transform& from, const sw::GameObject& swarmTemplate) {
    if (kits::MeteorSwarm* swarm = swarmOf(swarmTemplate)) swarm->source = &from;
    sw::GameObject::instantiate(swarmTemplate, from.position(), sw::Quat::identity());
    isFiringMeteor = true;
    callAfter(swarmSeconds, [this] { isFiringMeteor = false; });
}

// The re-arming wait stops with the component, so a shower switched off mid-wait comes back armed.
void spwanMeteor::onDisabled() { isFiringMeteor = false; }

// Reported once: the robot standing inside would otherwise repeat it at every physics step.
void spwanMeteor::reportMissing(const char* what) {
    if (reported_) return;
    reported_ = true;
    sw::Log::info(describe() + ": no " + std::string(what) + "; the shower does not fall");
}

} // namespace steelwing
