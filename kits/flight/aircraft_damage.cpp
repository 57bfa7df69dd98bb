/*
 * Takes a hit through to its end: applyDamage lowers the hit points and reports the hit, and at 0
 * hands over to destroyed, which stops the flight before it tells the hooks and then the
 * listeners.
 */
#include "kits/flight/aircraft_damage.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "kits/flight/death_hook.h"
#include "kits/flight/flight_input.h"
#include "kits/flight/flight_system.h"

namespace kits {

SW_REGISTER_COMPONENT(AircraftDamage)

void AircraftDamage::applyDamage(float amount, sw::GameObject* killer) {
    if (isDestroyed) return;
    // A negative amount counts as 0, so it cannot add points; 50 on 30 left gives 0, not -20.
    hitPoints = std::max(hitPoints - std::max(amount, 0.0f), 0.0f);
    AircraftHit.raise(&gameObject());
    if (hitPoints <= 0.0f) destroyed(killer);
}

void AircraftDamage::destroyed(sw::GameObject* killer) {
    // Set before the hooks run, so a hit dealt from inside one returns at the check in
    // applyDamage.
    isDestroyed = true;
    if (auto* input = getComponent<FlightInput>()) input->setEnabled(false);
    if (auto* flight = getComponent<FlightSystem>()) flight->setEnabled(false);
    if (auto* body = getComponent<sw::Rigidbody>()) body->useGravity = true;
    // Handles, since a hook may destroy things.
    std::vector<sw::Handle<DeathHook>> hooks;
    for (DeathHook* hook : gameObject().getComponents<DeathHook>()) hooks.emplace_back(hook);
    const sw::Handle<sw::GameObject> by(killer);
    for (const auto& hook : hooks)
        if (DeathHook* h = hook.get()) h->OnDead(by.get());
    AircraftDestroyed.raise(&gameObject(), by.get());
}

} // namespace kits
