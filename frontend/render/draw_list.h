#pragma once
// What one frame draws, gathered from the running scenes: every visible renderer and every piece
// of static scenery as instances of (primitive, material) batches, and the particle systems with
// particles alive. The batches and their lists
// are kept from frame to frame, so a scene that stands still gathers without allocating.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace sw {
class GameObject;
class Runtime;
class ParticleSystem;
class Renderer;
class StaticScenery;
} // namespace sw

namespace sw::frontend {

struct Batch {
    Primitive primitive = Primitive::box;
    std::shared_ptr<Material> material; // none: the neutral grey
    std::vector<glm::mat4> instances; // those that cast shadows
    std::vector<glm::mat4> wide;      // wider than the shadow map in x and z (ground): they only receive
    std::size_t first = 0;            // where its instances start in the frame's instance buffer
    std::size_t count() const { return instances.size() + wide.size(); }
    std::size_t casters() const { return instances.size(); }
    bool transparent() const { return material && material->color.a < 0.999f; }
};

// A particle system with particles alive this frame, and where it stands.
struct ParticleEmitter {
    const ParticleSystem* system;
    glm::mat4 world;
};

class DrawList {
public:
    // `casterLimit`: an instance wider than this in both x and z casts no shadow (it would cover
    // the whole shadow map: a ground, a sea).
    // Particle systems are listed while they have particles alive on the game clock.
    void gather(Runtime& runtime, float casterLimit);

    // Batches with instances this frame, opaque ones first.
    const std::vector<Batch*>& batches() const { return drawn_; }
    // Every instance matrix of the frame, batch after batch (Batch::first indexes it).
    const std::vector<glm::mat4>& instances() const { return all_; }
    const std::vector<ParticleEmitter>& emitters() const { return emitters_; }
    std::size_t instanceCount() const { return all_.size(); }

private:
    // Batches draw in this order: by primitive, then by the order their materials were made (none
    // first), so that surfaces at equal depth and transparent ones draw the same way on every run.
    using Key = std::pair<int, uint64_t>;

    void walk(const GameObject& object, const glm::mat4& parent);
    void addRenderer(const Renderer& renderer, const GameObject& object, const glm::mat4& world);
    void addScenery(const StaticScenery& scenery, const glm::mat4& world);
    void addMesh(const Mesh& mesh, const std::shared_ptr<Material>& own, const glm::mat4& world);
    void add(Primitive primitive, const std::shared_ptr<Material>& material, const glm::mat4& matrix);

    std::map<Key, Batch> batches_;
    std::vector<Batch*> drawn_;
    std::vector<glm::mat4> all_;
    std::vector<ParticleEmitter> emitters_;
    float casterLimit_ = 0.0f;
    double clock_ = 0.0;
};

// The object's local matrix: position, rotation, then scale, in the engine's left-handed axes.
glm::mat4 localMatrix(Vec3 position, Quat rotation, Vec3 scale);

} // namespace sw::frontend
