#pragma once
// The short scripted scene behind the main menu: a ground car drives in, converts, takes off as
// a flying car and meets a wave of enemies, once per load of the scene. Waits are in game time.
#include "engine/component.h"
#include "engine/sequence.h"

namespace steelwing {

class MainMenuLive : public sw::Component {
public:
    // Scene references.
    sw::Handle<sw::GameObject> groundcar;
    sw::Handle<sw::GameObject> converter;
    sw::Handle<sw::GameObject> groundcam;
    sw::Handle<sw::GameObject> flyingcarcam;
    sw::Handle<sw::GameObject> flyingcar;
    sw::Handle<sw::GameObject> enemyspawner;

    static constexpr float driveSeconds = 4.0f;
    static constexpr float convertSeconds = 1.5f;
    static constexpr float takeOffSeconds = 3.0f;
    static constexpr float enemiesSeconds = 3.0f;

    void onStarted() override;

    SW_COMPONENT(MainMenuLive, SW_FIELD(groundcar), SW_FIELD(converter), SW_FIELD(groundcam), SW_FIELD(flyingcarcam),
                 SW_FIELD(flyingcar), SW_FIELD(enemyspawner))

private:
    sw::Sequence backdrop();
    // The flying car levels its wings: its world pitch and yaw become its local rotation, roll 0.
    void levelFlyingCar();
};

} // namespace steelwing
