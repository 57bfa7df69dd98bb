#pragma once
// The robot's shoulder rocket launcher. Each click launches one homing missile a frame later and
// tells the HUD to disable its rocket button for 10 s (`SetRocketButton`); the launcher itself
// refuses nothing, so each click gets its own missile and its own re-arm.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class LauncherMechanics_Handler : public sw::Component {
public:
    using SetRocketFireButton = void(bool check);
    static inline sw::Event<SetRocketFireButton> SetRocketButton;

    static constexpr float rearmSeconds = 10.0f;

    sw::Handle<sw::GameObject> rocketSpawn_Point;
    sw::Handle<sw::GameObject> rocket; // the missile template

    void rocketLauncher_Clicked();

    SW_COMPONENT(LauncherMechanics_Handler, SW_FIELD(rocketSpawn_Point), SW_FIELD(rocket),
                 SW_OP(rocketLauncher_Clicked))

private:
    sw::Sequence rearm();
    sw::Sequence launch();
};

} // namespace steelwing
