#pragma once
// One of the robot's two miniguns. Each late frame step it casts its aim line (from
// `startPosition` to its own first child). The red crosshair is shared: it shows while an enemy is
// on the aim line of any enabled gun that names it.
// While the gameplay controller holds its fire request (`gunStartFiring`) it reports the enemy on
// the aim line once per frame through `GunBulletsFired` (the controller deals the damage), throws
// sparks where the bullets strike enemies and scenery, turns toward the enemy, ejects shells, runs
// the tracer, the sound and a light camera shake.
#include <vector>

#include "engine/event.h"
#include "engine/render/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/sequence.h"
#include "kits/character_controller/camera_shake.h"
#include "kits/kept_component.h"

namespace steelwing {

class MiniGun_FireScript_Handler : public sw::Component {
public:
    using BulletsFired = void(sw::GameObject* enemy);
    static inline sw::Event<BulletsFired> GunBulletsFired;
    // Declared for the gameplay controller, which subscribes to it; the minigun never raises it.
    using ChangeYAxis = void(int minY, int maxY);
    static inline sw::Event<ChangeYAxis> SetYAxis;

    static constexpr const char* enemyTag = "Enemy";
    static constexpr const char* sceneryTag = "Envirenment";
    static constexpr float sparkSeconds = 1.0f;
    static constexpr float shellSeconds = 0.1f;
    static constexpr float fireShakeIntensity = 0.001f;

    // What this frame's aim line struck.
    struct AimHit {
        bool found = false;
        sw::Handle<sw::GameObject> object;
        sw::Vec3 point{};
        float distance = 0.0f;
    };

    AimHit hit;
    sw::Handle<sw::GameObject> miniGun_FrontSideRotator;
    sw::Handle<sw::GameObject> emptyShellSpawn_location;
    sw::Handle<sw::GameObject> emptyshells;
    sw::Handle<sw::GameObject> bulletTracer;
    sw::Handle<sw::GameObject> emptyShellSpawn_locationForGun2;
    sw::Handle<sw::GameObject> fireParticle;
    bool firing = false;
    bool stopping = false;
    sw::Handle<sw::ParticleSystem> pst;
    bool gunStartFiring = false;
    bool once = false;
    sw::Handle<sw::Transform> startPosition;
    sw::Handle<sw::GameObject> redCrossHair;
    sw::Handle<kits::CameraShake> cam;
    bool gunOne = true;
    sw::Handle<sw::Transform> newTarget;
    sw::Handle<sw::Transform> ParentTransform;
    float healthOfEnemy = 0.0f;

    // The gameplay controller's fire request.
    void fireButton_State(bool temp) { gunStartFiring = temp; }

    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onFrame() override;
    void onLateFrame() override;

    SW_COMPONENT(MiniGun_FireScript_Handler, SW_FIELD(miniGun_FrontSideRotator), SW_FIELD(emptyShellSpawn_location),
                 SW_FIELD(emptyshells), SW_FIELD(bulletTracer), SW_FIELD(emptyShellSpawn_locationForGun2),
                 SW_FIELD(fireParticle), SW_FIELD(firing), SW_FIELD(stopping), SW_FIELD(pst),
                 SW_FIELD(gunStartFiring), SW_FIELD(once), SW_FIELD(startPosition), SW_FIELD(redCrossHair),
                 SW_FIELD(cam), SW_FIELD(gunOne), SW_FIELD(newTarget), SW_FIELD(ParentTransform),
                 SW_FIELD(healthOfEnemy), SW_OP(fireButton_State))

private:
    void castAimLine();
    void onEnemyInSight(sw::GameObject& enemy);
    // Out of line, so that a frame with the gun at rest does not pay for the burst's registers.
    [[gnu::noinline]] void fireAt(sw::GameObject& enemy);
    void setCrossHair(bool enemyInSight);
    static bool anyGunSeesAnEnemyFor(const sw::GameObject& crossHair);
    void spawnSpark(const sw::GameObject& struck);
    void ceaseFire();
    void keepFiring();
    sw::Sequence spawnEmptyBullets();

    sw::SequenceHandle shellLoop_;
    bool enemyOnAimLine_ = false;
    // The muzzle flash's renderer, switched off in every frame the gun is not firing.
    kits::KeptComponent<sw::Renderer> flashRenderer_;
    // Whether this gun is in `enabledGuns_` (from its onEnabled to its onDisabled).
    bool listed_ = false;
    // The enabled guns, for the crosshair they share.
    static inline std::vector<sw::Handle<MiniGun_FireScript_Handler>> enabledGuns_;
};

} // namespace steelwing
