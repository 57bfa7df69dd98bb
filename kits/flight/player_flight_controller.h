#pragma once
// Marks the aircraft the player flies. Death hooks look for it on the destroying object to tell a
// kill by the player from a crash or a hit by another enemy.
#include "engine/component.h"

namespace kits {

class PlayerFlightController : public sw::Component {
public:
    // True when `object` or one of its descendants carries a PlayerFlightController.
    static bool isOnOrUnder(const sw::GameObject& object);

    SW_COMPONENT(PlayerFlightController)
};

} // namespace kits
