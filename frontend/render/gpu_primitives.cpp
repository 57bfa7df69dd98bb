/*
 * Builds and uploads each primitive's geometry once, then at draw time points the matrix
 * attributes of its vertex array at the wanted stretch of a shared instance buffer.
 */
#include "frontend/render/gpu_primitives.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace sw::frontend {

GpuPrimitives::GpuPrimitives() {
    for (int i = 0; i < primitiveCount; ++i) {
        Slot& slot = slots_[static_cast<std::size_t>(i)];
        const Geometry geometry = buildPrimitive(static_cast<Primitive>(i));
        slot.array.bind();
        slot.vertices.upload(geometry.vertices.data(), geometry.vertices.size() * sizeof(Vertex));
        slot.array.attribute(positionAttribute, 3, sizeof(Vertex), offsetof(Vertex, position));
        slot.array.attribute(normalAttribute, 3, sizeof(Vertex), offsetof(Vertex, normal));
        slot.array.attribute(uvAttribute, 2, sizeof(Vertex), offsetof(Vertex, uv));
        slot.indices.upload(geometry.indices.data(), geometry.indices.size() * sizeof(std::uint32_t));
        slot.indexCount = static_cast<int>(geometry.indices.size());
    }
    // An element buffer bound while a vertex array is bound becomes part of it, so the last
    // primitive's array must not stay open to later code.
    glBindVertexArray(0);
}

void GpuPrimitives::bind(Primitive primitive, const GlBuffer& instances, std::size_t first) const {
    const Slot& slot = slots_[static_cast<std::size_t>(primitiveIndex(primitive))];
    slot.array.bind();
    instances.bind();
    // A matrix takes 64 bytes and fills four attribute slots, one per column: with first = 10,
    // column 2 starts at 640 + 32 = 672.
    const std::size_t base = first * sizeof(glm::mat4);
    for (unsigned column = 0; column < 4; ++column)
        slot.array.attribute(modelAttribute + column, 4, sizeof(glm::mat4), base + column * sizeof(glm::vec4), true);
}

} // namespace sw::frontend
