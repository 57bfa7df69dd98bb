/*
 * Registers the base hook, whose OnDead leaves the aircraft as it is.
 */
#include "kits/flight/death_hook.h"

namespace kits {

SW_REGISTER_COMPONENT(DeathHook)

void DeathHook::OnDead(sw::GameObject*) {}

} // namespace kits
