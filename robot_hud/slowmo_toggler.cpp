/*
 * Sets the global time scale to a quarter or back to 1.
 */
#include "robot_hud/slowmo_toggler.h"

#include "engine/time.h"

namespace steelwing {

SW_REGISTER_COMPONENT(SlowmoToggler)

void SlowmoToggler::Slowmo(bool slowmo) { sw::Time::setTimeScale(slowmo ? slowScale : 1.0f); }

} // namespace steelwing
