#pragma once
// The meter of a door or a charging station: it comes up empty when something enters the node,
// fills by a small step at every physics step the player's vehicle stays inside (full after 286
// steps, a little under 6 s) and goes when the vehicle leaves. The step after it is full the
// node's action starts. The meter's fill lives in its image.
#include "engine/handle.h"
#include "engine/ui/image.h"

namespace steelwing::charge_meter {

inline constexpr float fillPerStep = 0.0035f;

// Something entered the node: the meter shows, empty.
void restart(const sw::Handle<sw::Image>& meter);
// The vehicle left, or the node's action took over: the meter empties and goes.
void clear(const sw::Handle<sw::Image>& meter);
// One physics step of the vehicle inside. True when the meter was already full: it is then
// cleared, and the node's action starts now.
bool fillOneStep(const sw::Handle<sw::Image>& meter);

} // namespace steelwing::charge_meter
