#pragma once
// Reads the "meshes" and "models" lists of an assets section into the library (after the
// materials, which model parts name):
//   "meshes": [{"name": "Wheel", "primitive": "cylinder", "size": [0.8, 0.3, 0.8]}]
//   "models": [{"name": "Robot", "parts": [
//       {"primitive": "box", "size": [1, 1.2, 0.6], "position": [0, 1, 0], "material": "RobotPaint"},
//       {"mesh": "Wheel", "position": [0.5, 0.4, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]}]}]
// A part names a mesh (or an earlier model) or gives a primitive and size of its own.
#include "engine/assets.h"
#include "engine/reflect.h"
#include "engine/scene_value.h"

namespace sw {

void readShapeAssets(const SceneValue& assets, AssetLibrary& library, ReadContext& ctx);

} // namespace sw
