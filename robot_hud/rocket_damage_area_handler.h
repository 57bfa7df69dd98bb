#pragma once
// Where a rocket strikes an enemy or a prop. A rocket (an object tagged "Rocket") that enters the
// zone is put out of sight with a blast and removed a second later; on an enemy's zone it also
// deals its blow to the enemy's damage component, found on the zone or above it.
#include "engine/component.h"
#include "engine/physics/collider.h"

namespace steelwing {

class RocketDamage_AreaHandler : public sw::Component {
public:
    static constexpr float rocketDamage = 200.0f;
    static constexpr float rocketRemoveSeconds = 1.0f;

    bool isEnemy = false; // an enemy's zone (true) or a prop's (false)

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(RocketDamage_AreaHandler, SW_FIELD(isEnemy))

private:
    void damageEnemy();
    static void removeRocket(sw::GameObject& rocket);
};

} // namespace steelwing
