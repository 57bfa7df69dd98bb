#pragma once
// How a scene is lit: one sun, an ambient term, the sky's colours and fog. Read from the scene
// file's "lighting" section; a scene without one gets these defaults (a white noon sun from
// behind the left shoulder, a pale blue sky, light fog far out).
#include "engine/math.h"

namespace sw {

enum class FogMode { none, linear, exponential };

struct SceneLighting {
    Vec3 sunDirection{0.3f, -0.8f, 0.5f}; // the way the light travels (normalised when read)
    Color sunColor{1.0f, 0.96f, 0.88f, 1.0f};
    float sunIntensity = 1.0f;
    Color ambient{0.38f, 0.42f, 0.5f, 1.0f};
    Color skyTop{0.35f, 0.58f, 0.9f, 1.0f};
    Color skyHorizon{0.78f, 0.86f, 0.95f, 1.0f};
    FogMode fog = FogMode::linear;
    Color fogColor{0.78f, 0.86f, 0.95f, 1.0f};
    float fogStart = 150.0f; // linear: distance where fog begins
    float fogEnd = 900.0f;   // linear: distance where fog hides everything
    float fogDensity = 0.0f; // exponential: 1 - exp(-density * distance)
};

} // namespace sw
