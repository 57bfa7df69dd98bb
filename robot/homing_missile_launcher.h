#pragma once
// A homing missile. When it starts it collects the enemies in the scene and the launcher, decoy
// and target objects by tag; its launch clip then calls fireRocket() (choose the enemy nearest
// the launcher, or the decoy) and onCompletePart1() (fly there in 1 s). On its first contact it
// reports an enemy hit through `RocketFired`, explodes, and is cleaned up 5 s later.
#include <vector>

#include "engine/event.h"
#include "engine/physics/collider.h"

namespace steelwing {

class HomingMissile_Launcher : public sw::Component {
public:
    using RocketLauncherFired = void(sw::GameObject* enemy, HomingMissile_Launcher* referenceObject);
    static inline sw::Event<RocketLauncherFired> RocketFired;

    static constexpr float flightSeconds = 1.0f;
    static constexpr float cleanUpSeconds = 5.0f;

    sw::Handle<sw::GameObject> closestTarget;
    sw::Handle<sw::GameObject> rocketLauncher;
    sw::Handle<sw::GameObject> explosion;
    sw::Handle<sw::GameObject> noTarget;
    sw::Handle<sw::GameObject> target;
    std::vector<sw::Handle<sw::GameObject>> enemiesInScene;
    sw::Handle<sw::GameObject> temp;
    float velocity = 0.0f; // forward distance per frame while following `target`
    bool enemyFound = false;
    bool followTarget = false;

    void fireRocket();
    void onCompletePart1();
    void DestroyGameobject();
    bool hasExploded() const { return exploded_; }

    void onStarted() override;
    void onLateFrame() override;
    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(HomingMissile_Launcher, SW_FIELD(closestTarget), SW_FIELD(rocketLauncher), SW_FIELD(explosion),
                 SW_FIELD(noTarget), SW_FIELD(target), SW_FIELD(enemiesInScene), SW_FIELD(temp), SW_FIELD(velocity),
                 SW_FIELD(enemyFound), SW_FIELD(followTarget), SW_OP(fireRocket), SW_OP(onCompletePart1),
                 SW_OP(DestroyGameobject))

private:
    void explode();

    bool exploded_ = false;
};

} // namespace steelwing
