#pragma once
// An aircraft's hit points. Each hit lowers them and raises `AircraftHit`; the hit that brings
// them to 0 destroys the aircraft, once: its flight components stop, its body falls, every death
// hook on it gets OnDead(killer), and `AircraftDestroyed` is raised. Hits after that are ignored.
#include "engine/component.h"
#include "engine/event.h"

namespace kits {

class AircraftDamage : public sw::Component {
public:
    using Hit = void(sw::GameObject* aircraft);
    static inline sw::Event<Hit> AircraftHit;
    using Destroyed = void(sw::GameObject* aircraft, sw::GameObject* killer);
    static inline sw::Event<Destroyed> AircraftDestroyed;

    float hitPoints = 100.0f;
    bool isDestroyed = false;

    // `killer` is the object that dealt the hit (nullptr for a crash).
    void applyDamage(float amount, sw::GameObject* killer);
    void takeDamage(float amount) { applyDamage(amount, nullptr); }

    SW_COMPONENT(AircraftDamage, SW_FIELD(hitPoints), SW_FIELD(isDestroyed), SW_OP(takeDamage))

private:
    void destroyed(sw::GameObject* killer);
};

} // namespace kits
