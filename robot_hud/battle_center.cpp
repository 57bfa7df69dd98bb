/*
 * Registers a component that holds one setting and runs no code.
 */
#include "robot_hud/battle_center.h"

namespace steelwing {

SW_REGISTER_COMPONENT(BattleCenter)

} // namespace steelwing
