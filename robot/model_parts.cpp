/*
 * Remembers the source's last mesh in `shown_`, so the name lookups for the parts run only when
 * that mesh changes.
 */
#include "robot/model_parts.h"

#include "engine/game_object.h"
#include "engine/scene.h"

namespace steelwing {

SW_REGISTER_COMPONENT(ModelParts)

void ModelParts::follow() {
    const sw::Renderer* shape = source.get();
    if (!shape || shape->mesh == shown_) return;
    shown_ = shape->mesh;
    if (!shown_ || !gameObject().scene()) return;
    const sw::AssetLibrary& assets = gameObject().scene()->assets();
    for (const auto& handle : parts) {
        sw::Renderer* part = handle.get();
        if (!part) continue;
        // The cast also gives null for an asset that is not a mesh, which leaves the part
        // untouched.
        const auto model = std::dynamic_pointer_cast<sw::Mesh>(
            assets.find(sw::Mesh::assetKind, shown_->name() + part->gameObject().name()));
        if (model) part->mesh = model;
    }
}

} // namespace steelwing
