#pragma once
// The primitives' vertex and index buffers on the GPU, uploaded once, each in a vertex array
// whose per-instance matrix reads from a buffer the caller names at draw time.
#include <array>
#include <cstddef>

#include "frontend/gl/gl_buffer.h"
#include "frontend/render/primitive_geometry.h"

namespace sw::frontend {

class GpuPrimitives {
public:
    // Needs a current GL context.
    GpuPrimitives();

    // Binds the primitive's vertex array with its instance matrices read from `instances`
    // (glm::mat4 each) starting at instance `first`.
    void bind(Primitive primitive, const GlBuffer& instances, std::size_t first) const;
    int indexCount(Primitive primitive) const { return slots_[static_cast<std::size_t>(primitiveIndex(primitive))].indexCount; }

    // Vertex attribute locations shared by the shaders.
    static constexpr unsigned positionAttribute = 0, normalAttribute = 1, uvAttribute = 2, modelAttribute = 3;

private:
    struct Slot {
        VertexArray array;
        GlBuffer vertices{0x8892};       // GL_ARRAY_BUFFER
        GlBuffer indices{0x8893};        // GL_ELEMENT_ARRAY_BUFFER
        int indexCount = 0;
    };
    std::array<Slot, primitiveCount> slots_;
};

} // namespace sw::frontend
