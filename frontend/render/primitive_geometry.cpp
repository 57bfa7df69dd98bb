/*
 * Generates vertices and triangle indices for the unit primitives. buildPrimitive() picks the
 * shape and assembles it from flat quads, surfaces of revolution and discs, all appended to one
 * Geometry. These builders take the next free vertex index before they push, so several parts can
 * follow one another in the same buffers. Every triangle passes through triangle(), which settles
 * its winding, so the builders need not care about corner order.
 */
#include "frontend/render/primitive_geometry.h"

#include <cmath>

namespace sw::frontend {

namespace {

constexpr int roundSegments = 24;
constexpr int sphereRings = 14;
constexpr float twoPi = 6.28318530717958647692f;

// The index the next pushed vertex will get, so it has to be read before pushing.
std::uint32_t index(const Geometry& g) { return static_cast<std::uint32_t>(g.vertices.size()); }

// Appends the triangle so that it faces along `outward`.
void triangle(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3 n = glm::cross(g.vertices[b].position - g.vertices[a].position,
                                   g.vertices[c].position - g.vertices[a].position);
    // Swapping two corners reverses the cross product. For corners (0,0,0), (1,0,0), (0,0,1) it is
    // (0,-1,0), so with outward (0,1,0) the last two change places.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    g.indices.insert(g.indices.end(), {a, b, c});
}

// A flat quad from four corners in order around it, facing `normal`.
void quad(Geometry& g, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 normal) {
    const std::uint32_t first = index(g);
    g.vertices.push_back({p0, normal, {0, 0}});
    g.vertices.push_back({p1, normal, {1, 0}});
    g.vertices.push_back({p2, normal, {1, 1}});
    g.vertices.push_back({p3, normal, {0, 1}});
    triangle(g, first, first + 1, first + 2, normal);
    triangle(g, first, first + 2, first + 3, normal);
}

void box(Geometry& g) {
    // Each face: its normal and two axes across it (u, v), each half a unit long.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}},  {{-1, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0}},
        {{0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}},  {{0, -1, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}},
        {{0, 0, 1}, {-0.5f, 0, 0}, {0, 0.5f, 0}}, {{0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0}},
    };
    for (const auto& f : faces) {
        // The face's centre lies half a unit along its normal. For +X it is (0.5, 0, 0), and the
        // first corner is (0.5, -0.5, -0.5). Faces share no vertices, since each needs its own
        // normal at the corners.
        const glm::vec3 c = f[0] * 0.5f;
        quad(g, c - f[1] - f[2], c + f[1] - f[2], c + f[1] + f[2], c - f[1] + f[2], f[0]);
    }
}

void plane(Geometry& g) { quad(g, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}); }

void wedge(Geometry& g) {
    const float h = 0.5f;
    quad(g, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}); // bottom
    quad(g, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1}); // back, full height
    // The slope falls from y = 0.5 at z = -0.5 to y = -0.5 at z = 0.5, so it runs along (0, -1,
    // 1), and (0, 1, 1) is square to it.
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1));
    quad(g, {-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h}, slope);
    for (float x : {-h, h}) { // the two triangular sides
        const glm::vec3 n{x > 0 ? 1.0f : -1.0f, 0, 0};
        const std::uint32_t first = index(g);
        g.vertices.push_back({{x, -h, -h}, n, {0, 0}});
        g.vertices.push_back({{x, h, -h}, n, {0, 1}});
        g.vertices.push_back({{x, -h, h}, n, {1, 0}});
        triangle(g, first, first + 1, first + 2, n);
    }
}

// A surface of revolution about +Y: `profile(t)` gives (radius, height, normal's radial part,
// normal's y part) for t from 0 (bottom) to 1 (top).
template <class Profile>
void revolve(Geometry& g, int rows, Profile profile) {
    const std::uint32_t first = index(g);
    for (int r = 0; r <= rows; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rows);
        const glm::vec4 p = profile(t);
        // The last column repeats the first one's positions with u = 1 instead of 0. Without it
        // the final segment would run the texture backwards from 23/24 to 0.
        for (int s = 0; s <= roundSegments; ++s) {
            const float a = twoPi * static_cast<float>(s) / static_cast<float>(roundSegments);
            const float cx = std::cos(a), sz = std::sin(a);
            g.vertices.push_back({{p.x * cx, p.y, p.x * sz}, glm::normalize(glm::vec3(p.z * cx, p.w, p.z * sz)),
                                  {static_cast<float>(s) / static_cast<float>(roundSegments), t}});
        }
    }
    const auto stride = static_cast<std::uint32_t>(roundSegments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(roundSegments); ++s) {
            // Corners a and b lie on the lower row, c and d above them. With 25 vertices a row and
            // first = 0, row 1 and segment 2 give 27, 28, 52 and 53.
            const std::uint32_t a = first + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            const glm::vec3 out = g.vertices[a].normal + g.vertices[d].normal;
            // Where a row shrinks to a point, one triangle of the quad has no area and is left
            // out: a and b meet at a sphere's bottom, c and d at its top or at a cone's tip.
            if (glm::distance(g.vertices[a].position, g.vertices[c].position) > 1e-6f ||
                glm::distance(g.vertices[b].position, g.vertices[d].position) > 1e-6f) {
                if (glm::distance(g.vertices[a].position, g.vertices[b].position) > 1e-6f) triangle(g, a, b, d, out);
                if (glm::distance(g.vertices[c].position, g.vertices[d].position) > 1e-6f) triangle(g, a, d, c, out);
            }
        }
}

void disc(Geometry& g, float y, float radius, float facing) {
    const glm::vec3 n{0, facing, 0};
    const std::uint32_t centre = index(g);
    g.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= roundSegments; ++s) {
        const float a = twoPi * static_cast<float>(s) / static_cast<float>(roundSegments);
        g.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    // The rim's repeated end vertex lets the last triangle use centre + 2 + s without wrapping
    // round.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(roundSegments); ++s)
        triangle(g, centre, centre + 1 + s, centre + 2 + s, n);
}

// A point on a sphere of radius 0.5 squashed by yScale, with its centre at height y0. The normal's
// y part is divided by yScale because a squashed surface faces more up or down: at 0.5 the factor
// is 2.
glm::vec4 sphereAt(float t, float y0, float yScale) {
    const float polar = (t - 0.5f) * 3.14159265f; // -pi/2 .. pi/2
    return {0.5f * std::cos(polar), y0 + 0.5f * yScale * std::sin(polar), std::cos(polar), std::sin(polar) / yScale};
}

} // namespace

// Each value below primitiveCount has its case here. A new primitive needs both a case and a
// higher count, as a value without a case gives empty geometry.
Geometry buildPrimitive(Primitive primitive) {
    Geometry g;
    switch (primitive) {
    case Primitive::box: box(g); break;
    case Primitive::plane: plane(g); break;
    case Primitive::wedge: wedge(g); break;
    case Primitive::sphere: revolve(g, sphereRings, [](float t) { return sphereAt(t, 0.0f, 1.0f); }); break;
    case Primitive::cylinder:
        revolve(g, 1, [](float t) { return glm::vec4(0.5f, t - 0.5f, 1.0f, 0.0f); });
        disc(g, 0.5f, 0.5f, 1.0f);
        disc(g, -0.5f, 0.5f, -1.0f);
        break;
    case Primitive::capsule:
        // Caps of half the height's share: a capsule of size (1, 2, 1) has round ends of radius 0.5.
        revolve(g, sphereRings / 2, [](float t) { return sphereAt(t * 0.5f, -0.25f, 0.5f); });
        // The tube spans -0.25 to 0.25, where the caps' equators lie, so the three parts meet.
        revolve(g, 1, [](float t) { return glm::vec4(0.5f, t * 0.5f - 0.25f, 1.0f, 0.0f); });
        revolve(g, sphereRings / 2, [](float t) { return sphereAt(0.5f + t * 0.5f, 0.25f, 0.5f); });
        break;
    case Primitive::cone: {
        // The side runs from radius 0.5 at the bottom to 0 one unit higher, along (-0.5, 1), and
        // (1, 0.5) is square to that.
        const glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f)); // the slope's normal (radial, up)
        revolve(g, 1, [side](float t) { return glm::vec4(0.5f * (1.0f - t), t - 0.5f, side.x, side.y); });
        disc(g, -0.5f, 0.5f, -1.0f);
        break;
    }
    }
    return g;
}

} // namespace sw::frontend
