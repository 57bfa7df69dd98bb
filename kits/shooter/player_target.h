#pragma once
// Marks the player's body for the enemies' shots: a shot counts as a hit on the player only when
// it strikes an object tagged "Player" that carries a PlayerTarget (or a component derived from
// it, such as the game's health component on the robot).
#include "engine/component.h"

namespace kits {

class PlayerTarget : public sw::Component {
public:
    static constexpr const char* playerTag = "Player";

    // True for an object tagged "Player" that carries a PlayerTarget.
    static bool isPlayerBody(const sw::GameObject& object);
    // The player the enemies see: what findWithTag("Player") gives, through a kept look-up of the
    // tag, since every enemy asks for it every step.
    static sw::GameObject* player();

    SW_COMPONENT(PlayerTarget)
};

} // namespace kits
