#pragma once
// Vertices of the engine's primitives at unit size (spanning -0.5..0.5 on each axis, as
// engine/render/mesh.h describes them); a mesh's size scales them in its instance matrix, so every
// box of any size shares one vertex buffer. Triangles wind so that cross(b - a, c - a) points out.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace sw::frontend {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

Geometry buildPrimitive(Primitive primitive);

constexpr int primitiveCount = 7;
inline int primitiveIndex(Primitive p) { return static_cast<int>(p); }

} // namespace sw::frontend
