#pragma once
// A meteor shower over part of a level. While the robot stays inside this trigger, a meteor swarm
// comes down from `spawnPoint` every 10 s: the first as soon as it is inside, the next ones while
// it stays. `meteor` is the swarm's template; `isFiringMeteor` holds while a swarm is falling.
#include "engine/component.h"
#include "engine/physics/collider.h"

namespace steelwing {

class spwanMeteor : public sw::Component {
public:
    static constexpr float swarmSeconds = 10.0f;

    sw::Handle<sw::GameObject> meteor;
    sw::Handle<sw::Transform> spawnPoint;
    bool isFiringMeteor = false;

    void onTriggerStay(sw::Collider& other) override;
    void onDisabled() override;

    SW_COMPONENT(spwanMeteor, SW_FIELD(meteor), SW_FIELD(spawnPoint), SW_FIELD(isFiringMeteor))

private:
    void fireSwarm(sw::Transform& from, const sw::GameObject& swarmTemplate);
    void reportMissing(const char* what);

    bool reported_ = false;
};

} // namespace steelwing
