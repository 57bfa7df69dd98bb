/*
 * Recognises the player's body by its tag first, looking for the component only when that matches.
 */
#include "kits/shooter/player_target.h"

#include "engine/game_object.h"

namespace kits {

SW_REGISTER_COMPONENT(PlayerTarget)

bool PlayerTarget::isPlayerBody(const sw::GameObject& object) {
    return object.compareTag(playerTag) && object.getComponent<PlayerTarget>() != nullptr;
}

} // namespace kits
