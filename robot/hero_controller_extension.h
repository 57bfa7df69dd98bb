#pragma once
// The robot's health and its weapon, jet-flame and pick-up switches, next to its character
// controller. Enemy shots count on the robot because this is the kit's player target.
//
// Health: the scene's `healthLeft` and `totalHealth` are doubled when the robot first comes up.
// Every change is reported through `NormalizedHealthLeft` as a fraction 0..1; the HUD turns a
// report of 0 into the robot's death. Damage after the level has ended is ignored.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/event.h"
#include "kits/shooter/player_target.h"

namespace steelwing {

class HeroControllerExtension : public kits::PlayerTarget {
public:
    using NormalizedHealth = void(float value);
    static inline sw::Event<NormalizedHealth> NormalizedHealthLeft;
    using PickedUpPerson = void();
    static inline sw::Event<PickedUpPerson> HasPickedUpPerson;
    using LandingEffect = void();
    static inline sw::Event<LandingEffect> OnLandingEffect;

    float healthLeft = 100.0f;
    float totalHealth = 100.0f;
    sw::Handle<sw::GameObject> miniGun, miniGun2, rocketLauncher;
    std::vector<sw::Handle<sw::GameObject>> flyParticles;
    sw::Handle<sw::AudioSource> metalSound;

    void ApplyDamage(float damage);
    void AddHealth(float amount);
    float normalizeHealth();
    void ShowWeaponary();
    void SetFlyParticles(bool check);
    // Called from the robot's clips: the pick-up has played, and the pick-up clip's end.
    void HasPickedUp();
    void pickupAnimHandler();
    void HandleLandingEffect();

    void onCreated() override;

    SW_COMPONENT(HeroControllerExtension, SW_FIELD(healthLeft), SW_FIELD(totalHealth), SW_FIELD(miniGun),
                 SW_FIELD(miniGun2), SW_FIELD(rocketLauncher), SW_FIELD(flyParticles), SW_FIELD(metalSound),
                 SW_OP(ApplyDamage), SW_OP(AddHealth), SW_OP(ShowWeaponary), SW_OP(SetFlyParticles),
                 SW_OP(HasPickedUp), SW_OP(pickupAnimHandler), SW_OP(HandleLandingEffect))

private:
    void setHealth(float value);
};

} // namespace steelwing
