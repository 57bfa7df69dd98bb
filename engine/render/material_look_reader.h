#pragma once
// The look fields of texture and material entries in an assets section:
//   "textures": [{"name": "Road", "pattern": "checker", "colors": [[0.2, 0.2, 0.22], [0.3, 0.3, 0.32]],
//                 "tiles": [40, 40], "seed": 7}]
//   "materials": [{"name": "Lamp", "color": [1, 1, 0.8], "texture": "Road", "emission": [1, 0.9, 0.5]}]
// A texture with no pattern stands for an image the game does not ship: it draws as solid white,
// so the material's colour shows.
#include "engine/assets.h"
#include "engine/reflect.h"
#include "engine/scene_value.h"

namespace sw {

void readTextureLook(const SceneValue& entry, Texture& texture, ReadContext& ctx);
// Only the fields beyond colour and texture (read with the material itself).
void readMaterialLook(const SceneValue& entry, Material& material, ReadContext& ctx);

} // namespace sw
