/*
 * Decides which material a renderer reports when `material`, `materials` or both are set.
 */
#include "engine/render/mesh_renderer.h"

namespace sw {

SW_REGISTER_COMPONENT(Renderer)
SW_REGISTER_COMPONENT(MeshRenderer)

Renderer::~Renderer() = default;

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    if (material) return material;
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> shared) {
    // Copy before the move: the other way round, the list would receive an emptied pointer.
    if (!materials.empty()) materials.front() = shared;
    material = std::move(shared);
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    if (!materials.empty()) return materials;
    if (material) return {material};
    return {};
}

} // namespace sw
