#pragma once
// Scrolls a water surface: each frame its texture offset moves on by `value` along the texture's
// first axis. The speed is per frame, not per second.
//
// At creation the script gives its object's renderer a material of its own, a copy of the one the
// scene named, so the scroll moves this surface only and not everything that shares the material.
#include <memory>

#include "engine/assets.h"
#include "engine/component.h"

namespace steelwing {

class WaterMovementScript : public sw::Component {
public:
    std::shared_ptr<sw::Material> waterMaterial; // the object's own material, taken at creation
    float offset = 0.0f;                         // current texture offset
    float value = 0.0f;                          // offset added per frame

    void onCreated() override;
    void onFrame() override;

    SW_COMPONENT(WaterMovementScript, SW_FIELD(waterMaterial), SW_FIELD(offset), SW_FIELD(value))
};

} // namespace steelwing
