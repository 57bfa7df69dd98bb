#pragma once
// The "lighting" section of a scene file; every key is optional:
//   "lighting": {
//     "sun": {"direction": [0.3, -0.8, 0.5], "color": [1, 0.95, 0.85], "intensity": 1.1},
//     "ambient": [0.35, 0.4, 0.5],
//     "sky": {"top": [0.3, 0.55, 0.9], "horizon": [0.8, 0.85, 0.95]},
//     "fog": {"color": [0.8, 0.85, 0.95], "start": 120, "end": 800}   or   {"density": 0.004}
//                                                                   or   false (no fog)
//   }
#include "engine/reflect.h"
#include "engine/render/lighting.h"
#include "engine/scene_value.h"

namespace sw {

void readLighting(const SceneValue& section, SceneLighting& lighting, ReadContext& ctx);

} // namespace sw
