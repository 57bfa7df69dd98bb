/*
 * Turns by rate times frame time: 360 degrees per second over 0.02 s gives 7.2 degrees.
 */
#include "flying/spin.h"

#include "engine/time.h"
#include "engine/transform.h"

namespace steelwing {

SW_REGISTER_COMPONENT(Spin)

void Spin::onFrame() { transform().rotate(axis, degreesPerSecond * sw::Time::deltaTime()); }

} // namespace steelwing
