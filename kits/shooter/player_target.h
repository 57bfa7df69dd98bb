#pragma once
// Marks the player's body for the enemies' shots: a shot counts as a hit on the player only when
// it strikes an object tagged "Player" that carries a PlayerTarget (or a component derived from
// it, such as the game's health component on the robot).
#include "engine/component.h"
#include "engine/game_object.h"

namespace kits {

class PlayerTarget : public sw::Component {
public:
    static constexpr const char* playerTag = "Player";

    // True for an object tagged "Player" that carries a PlayerTarget.
    static bool isPlayerBody(const sw::GameObject& object);
    // The player the enemies see: what findWithTag("Player") gives, through a kept look-up of the
    // tag, since every enemy's brain and gun ask for it every step (in line, for the same reason).
    static sw::GameObject* player() { return playerLookup_.first(); }

    SW_COMPONENT(PlayerTarget)

private:
    static inline const sw::TagLookup playerLookup_{playerTag};
};

} // namespace kits
