#pragma once
// On the player's flying vehicle: when the flight kit reports the vehicle destroyed, the level
// fails (the HUD's fail dialog) for the vehicle's health: the "destroyed" banner, as for the robot.
#include "engine/component.h"
#include "kits/flight/death_hook.h"
#include "robot_hud/gp_ui_manager.h"

namespace steelwing {

class PlayerDead : public kits::DeathHook {
public:
    sw::Handle<GpUiManager> gpUiManager;

    void OnDead(sw::GameObject* killer) override;

    SW_COMPONENT(PlayerDead, SW_FIELD(gpUiManager))
};

} // namespace steelwing
