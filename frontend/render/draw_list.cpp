/*
 * Flattens the loaded scenes into what one frame draws. gather() empties the last frame's lists,
 * then walk() goes down each object tree, handing the world matrix from parent to child. The add
 * functions break renderers, scenery and meshes down until add() files single primitives under
 * their primitive and material. At the end gather() orders the batches, opaque before transparent,
 * and joins their matrices into one array that can be uploaded in one go.
 */
#include "frontend/render/draw_list.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/static_scenery.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "frontend/render/primitive_geometry.h"

namespace sw::frontend {

namespace {

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

} // namespace

glm::mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    // Columns are the rotated axes, scaled; the engine's own rotation keeps its conventions.
    const glm::vec3 x = toGlm(rotation * Vec3::right()) * scale.x;
    const glm::vec3 y = toGlm(rotation * Vec3::up()) * scale.y;
    const glm::vec3 z = toGlm(rotation * Vec3::forward()) * scale.z;
    return {glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(toGlm(position), 1)};
}

void DrawList::gather(Runtime& runtime, float casterLimit) {
    casterLimit_ = casterLimit;
    clock_ = runtime.gameClock();
    for (auto& [key, batch] : batches_) {
        batch.instances.clear();
        batch.wide.clear();
    }
    emitters_.clear();
    for (Scene* scene : runtime.scenes().loadedScenes())
        for (const auto& root : scene->roots()) walk(*root, glm::mat4(1.0f));

    // Batches that drew nothing this frame go (their material may belong to a scene now gone).
    for (auto it = batches_.begin(); it != batches_.end();)
        it = it->second.count() == 0 ? batches_.erase(it) : std::next(it);
    // The list still holds last frame's pointers, some to batches just erased, so it is rebuilt
    // before anyone reads it. Map nodes do not move, so the new pointers hold until the next
    // gather.
    drawn_.clear();
    for (auto& [key, batch] : batches_) drawn_.push_back(&batch);
    std::stable_partition(drawn_.begin(), drawn_.end(), [](const Batch* b) { return !b->transparent(); });
    all_.clear();
    // Casters go in before the wide ones, so one start serves both passes. With first = 10, 3
    // casters and 1 wide instance, drawing casters() covers 10 to 12 and drawing count() covers 10
    // to 13.
    for (Batch* batch : drawn_) {
        batch->first = all_.size();
        all_.insert(all_.end(), batch->instances.begin(), batch->instances.end());
        all_.insert(all_.end(), batch->wide.begin(), batch->wide.end());
    }
}

void DrawList::walk(const GameObject& object, const glm::mat4& parent) {
    // An inactive object hides its whole subtree; a disabled component below hides only itself,
    // and the children are still walked.
    if (!object.activeSelf()) return;
    const Transform& t = object.transform();
    const glm::mat4 world = parent * localMatrix(t.localPosition(), t.localRotation(), t.localScale());
    for (const auto& component : object.components()) {
        if (!component->enabled() || GameObject::isGoing(*component)) continue;
        if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
            if (renderer->isVisible()) addRenderer(*renderer, object, world);
        } else if (const auto* scenery = dynamic_cast<const StaticScenery*>(component.get())) {
            if (scenery->isVisible()) addScenery(*scenery, world);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
            if (particles->hasLiveParticles(clock_)) emitters_.push_back({particles, world});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), world);
}

void DrawList::addRenderer(const Renderer& renderer, const GameObject& object, const glm::mat4& world) {
    const std::shared_ptr<Material> own = renderer.sharedMaterial();
    if (renderer.mesh) return addMesh(*renderer.mesh, own, world);
    // No mesh named: a box the size of the object's box collider, or a unit box.
    Vec3 centre{}, size = Vec3::one();
    if (const auto* collider = object.getComponent<BoxCollider>()) {
        centre = collider->center();
        size = collider->size();
    }
    // The translation stands outside the scaling, so the centre is not multiplied by the size:
    // size (2, 2, 2) at centre (0, 1, 0) spans 0 to 2 in y.
    add(Primitive::box, own, world * glm::translate(glm::mat4(1.0f), toGlm(centre)) * glm::scale(glm::mat4(1.0f), toGlm(size)));
}

// Each piece as a renderer with the group's mesh and material on an object at its placement.
void DrawList::addScenery(const StaticScenery& scenery, const glm::mat4& world) {
    for (const SceneryGroup& group : scenery.groups)
        for (const SceneryPlacement& p : group.placements) {
            const glm::mat4 placed = world * localMatrix(p.position, p.rotation, p.scale);
            if (group.mesh) addMesh(*group.mesh, group.material, placed);
            else add(Primitive::box, group.material, placed);
        }
}

void DrawList::addMesh(const Mesh& mesh, const std::shared_ptr<Material>& own, const glm::mat4& world) {
    for (const MeshPart& part : mesh.parts) {
        const glm::mat4 placed = world * localMatrix(part.position, part.rotation, part.scale) *
                                 glm::scale(glm::mat4(1.0f), toGlm(part.size));
        add(part.primitive, part.material ? part.material : own, placed);
    }
}

void DrawList::add(Primitive primitive, const std::shared_ptr<Material>& material, const glm::mat4& matrix) {
    // Things without a material share order 0. The lookup creates a missing batch, and the first
    // instance of the frame fills in its primitive and material.
    Batch& batch = batches_[{primitiveIndex(primitive), material ? material->makingOrder() : 0}];
    if (batch.count() == 0) {
        batch.primitive = primitive;
        batch.material = material;
    }
    // Column lengths are the sizes along the object's own x and z axes, whatever its rotation.
    // With a limit of 50, a 200 by 200 ground is wide, but a wall 200 long and 1 thick still
    // casts.
    const bool wide = glm::length(glm::vec3(matrix[0])) > casterLimit_ && glm::length(glm::vec3(matrix[2])) > casterLimit_;
    (wide ? batch.wide : batch.instances).push_back(matrix);
}

} // namespace sw::frontend
