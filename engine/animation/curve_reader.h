#pragma once
// The "curves" of an animation clip entry:
//   "curves": [{"path": "Panel", "property": "position",
//               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 3, 0]}]},
//              {"path": "Light", "property": "active", "keys": [{"time": 0.5, "value": false}]}]
// property: position, rotation (Euler degrees), scale ([x, y, z]) or active (true / false).
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/reflect.h"
#include "engine/scene_value.h"

namespace sw {

// `clipLength` bounds the keys' times.
void readCurves(const SceneValue& list, float clipLength, std::vector<AnimationCurve>& out, ReadContext& ctx);

} // namespace sw
