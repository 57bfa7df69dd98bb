#pragma once
// Putting a vehicle on a level's spawn point. The gameplay controller counts distance from where
// the vehicle last stood, so a vehicle it is following starts counting afresh from the spawn: being
// placed there is not driving.
#include "engine/game_object.h"

namespace steelwing {

void placeOnSpawn(sw::GameObject& vehicle, const sw::GameObject& spawn);

} // namespace steelwing
