#pragma once
// An enemy's way down, for the eye only: the moment its damage says it is dead (a thug's or
// robot's hit points gone, an aircraft destroyed) it plays `clip` on `animation` (the clip player
// of its drawn body: tip over and sink, spin down) and shows `effect` (an explosion's particles).
// It moves nothing the game reads: the clip poses the body below the enemy, never the enemy.
#include <string>

#include "engine/animation/animation.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "kits/flight/aircraft_damage.h"
#include "kits/kept_component.h"
#include "kits/shooter/enemy_damage.h"

namespace steelwing {

class DeathFall : public sw::Component {
public:
    sw::Handle<sw::Animation> animation;
    std::string clip = "EnemyFall";
    sw::Handle<sw::GameObject> effect;

    bool hasFallen() const { return fallen_; }

    void onEnabled() override;
    void onFrame() override;

    SW_COMPONENT(DeathFall, SW_FIELD(animation), SW_FIELD(clip), SW_FIELD(effect))

private:
    bool isDown();
    bool fallen_ = false;
    // Its damage, asked every frame: kept rather than cast for among the enemy's components.
    kits::KeptComponent<kits::EnemyDamage> damage_;
    kits::KeptComponent<kits::AircraftDamage> aircraft_;
};

} // namespace steelwing
