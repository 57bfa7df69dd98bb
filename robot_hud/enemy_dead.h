#pragma once
// The kill hook of an enemy aircraft. When the flight kit reports the aircraft destroyed, the
// kill counts for the level only if the player's aircraft dealt it: a crash or a hit by another
// enemy counts nothing.
#include "engine/component.h"
#include "kits/flight/death_hook.h"

namespace steelwing {

class EnemyDead : public kits::DeathHook {
public:
    int ScoreAdd = 250;

    void OnDead(sw::GameObject* killer) override;

    SW_COMPONENT(EnemyDead, SW_FIELD(ScoreAdd))
};

} // namespace steelwing
