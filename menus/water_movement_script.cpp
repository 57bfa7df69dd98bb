/*
 * Gives the object a private copy of its material, then shifts that copy's texture a little each
 * frame.
 */
#include "menus/water_movement_script.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/mesh_renderer.h"

namespace steelwing {

SW_REGISTER_COMPONENT(WaterMovementScript)

void WaterMovementScript::onCreated() {
    if (auto* renderer = getComponent<sw::Renderer>())
        if (std::shared_ptr<sw::Material> shared = renderer->sharedMaterial()) {
            // The copy must replace the renderer's material; otherwise the scroll would change a
            // material nobody draws.
            waterMaterial = std::make_shared<sw::Material>(*shared);
            renderer->setSharedMaterial(waterMaterial);
        }
    // Reached both without a renderer and with a renderer that has no material.
    if (!waterMaterial) sw::Log::error(describe() + ": no material on its object; there is no water to scroll");
}

void WaterMovementScript::onFrame() {
    offset += value;
    if (waterMaterial) waterMaterial->mainTextureOffset = {offset, 0.0f};
}

} // namespace steelwing
